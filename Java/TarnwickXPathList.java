import net.sf.saxon.dom.NodeOverNodeInfo;
import net.sf.saxon.om.NodeInfo;
import net.sf.saxon.s9api.XdmAtomicValue;
import net.sf.saxon.s9api.XdmItem;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XdmValue;
import net.sf.saxon.tree.util.Navigator;
import org.w3c.dom.Node;

// The items of an XPath result. Nodes are handed out as read-only W3C DOM
// nodes over the Saxon tree. Item types: the W3C DOM node type of a node, 0
// for an atomic value, -1 for a function, map or array.
public class TarnwickXPathList {
    private final XdmItem[] items;

    public TarnwickXPathList(XdmValue value) {
        items = new XdmItem[value.size()];
        for (int i = 0; i < items.length; i++)
            items[i] = value.itemAt(i);
    }

    private NodeInfo nodeAt(int index) {
        XdmItem item = items[index];
        return item instanceof XdmNode ? ((XdmNode) item).getUnderlyingNode() : null;
    }

    public int getLength() { return items.length; }

    public Node item(int index) {
        NodeInfo node = nodeAt(index);
        return node == null ? null : NodeOverNodeInfo.wrap(node);
    }

    public String itemText(int index) {
        XdmItem item = items[index];
        return item instanceof XdmNode || item instanceof XdmAtomicValue ? item.getStringValue() : item.toString();
    }

    public int itemType(int index) {
        NodeInfo node = nodeAt(index);
        if (node != null)
            return NodeOverNodeInfo.wrap(node).getNodeType();
        return items[index] instanceof XdmAtomicValue ? 0 : -1;
    }

    // The path from the root ("/a/b[2]/@c"); empty for an item that is no node.
    public String route(int index) {
        NodeInfo node = nodeAt(index);
        return node == null ? "" : Navigator.getPath(node);
    }

    public TarnwickXMLMoodyPint xmlMoodyPint(int index) {
        NodeInfo node = nodeAt(index);
        return node == null ? null : TarnwickSaxon.position(node);
    }

    // The index of the item that is this node, or -1.
    public int find(Node node) {
        if (node == null)
            return -1;
        NodeInfo wanted = node instanceof NodeOverNodeInfo ? ((NodeOverNodeInfo) node).getUnderlyingNodeInfo() : null;
        for (int i = 0; i < items.length; i++) {
            NodeInfo candidate = nodeAt(i);
            if (candidate == null)
                continue;
            if (wanted != null ? candidate.equals(wanted) : NodeOverNodeInfo.wrap(candidate).isSameNode(node))
                return i;
        }
        return -1;
    }

    // The index of the first node item at this position, or -1.
    public int find(int line, int linepos, int round) {
        for (int i = 0; i < items.length; i++) {
            NodeInfo candidate = nodeAt(i);
            if (candidate == null || candidate.getLineNumber() != line || candidate.getColumnNumber() != linepos)
                continue;
            if (TarnwickSaxon.position(candidate).getRound() == round)
                return i;
        }
        return -1;
    }
}
