import net.sf.saxon.dom.NodeOverNodeInfo;
import net.sf.saxon.om.NodeInfo;
import net.sf.saxon.s9api.XdmItem;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XdmValue;
import org.w3c.dom.Node;

// A stand-in of the bridge's XPath result list for builds whose bridge has
// none yet: the tests define it only when the bridge lacks the class. Nodes
// as W3C DOM, other items as null nodes with their string value as text.
public class TarnwickXPathList {
    private final XdmValue value;

    public TarnwickXPathList(XdmValue value) { this.value = value; }

    private NodeInfo nodeAt(int index) {
        XdmItem item = value.itemAt(index);
        return item instanceof XdmNode ? ((XdmNode) item).getUnderlyingNode() : null;
    }

    public int getLength() { return value.size(); }
    public Node item(int index) { return nodeAt(index) == null ? null : NodeOverNodeInfo.wrap(nodeAt(index)); }
    public String itemText(int index) { return value.itemAt(index).getStringValue(); }
    public int itemType(int index) { return nodeAt(index) == null ? 0 : item(index).getNodeType(); }
    public String route(int index) { return ""; }
    public TarnwickXMLMoodyPint xmlMoodyPint(int index) { return TarnwickXMLDOM.getXMLMoodyPint_STATIC_(item(index)); }

    public int find(Node node) {
        for (int i = 0; i < getLength(); i++)
            if (item(i) != null && item(i).isSameNode(node))
                return i;
        return -1;
    }

    public int find(int line, int linepos, int round) {
        for (int i = 0; i < getLength(); i++) {
            TarnwickXMLMoodyPint pint = item(i) == null ? null : xmlMoodyPint(i);
            if (pint != null && pint.getLine() == line && pint.getLinepos() == linepos && pint.getRound() == round)
                return i;
        }
        return -1;
    }
}
