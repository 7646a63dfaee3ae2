import java.util.IdentityHashMap;
import java.util.Map;
import java.util.Objects;
import net.sf.saxon.ma.arrays.ArrayItem;
import net.sf.saxon.ma.map.KeyValuePair;
import net.sf.saxon.ma.map.MapItem;
import net.sf.saxon.dom.NodeOverNodeInfo;
import net.sf.saxon.om.GroundedValue;
import net.sf.saxon.om.Item;
import net.sf.saxon.om.NodeInfo;
import net.sf.saxon.s9api.XdmValue;
import net.sf.saxon.value.AtomicValue;
import net.sf.saxon.tree.util.Navigator;
import org.w3c.dom.Node;

// The items of an XPath result. Nodes are handed out as read-only W3C DOM
// nodes over the Saxon tree. Item types: the W3C DOM node type of a node, 0
// for an atomic value, -1 for a function, map or array. The items are read
// from Saxon's own sequence when asked for: a wrapper for each up front
// cost more than the evaluation of a large result.
public class TarnwickXPathList {
    private final XdmValue value;
    private final GroundedValue<?> items;
    private final int length;
    // The evaluation's context item when it is a JSON document's value (a
    // map or an array), whose values the routes name; else null.
    private final Item json;
    // Each value of that document by identity, with its route; made on the
    // first route asked for.
    private Map<Item, String> jsonRoutes;

    public TarnwickXPathList(XdmValue value) { this(value, null); }

    public TarnwickXPathList(XdmValue value, Item context) {
        this.value = value;
        items = value.getUnderlyingValue();
        length = items.getLength();
        json = context instanceof MapItem || context instanceof ArrayItem ? context : null;
    }

    private Item itemAt(int index) {
        return items.itemAt(Objects.checkIndex(index, length));
    }

    private NodeInfo nodeAt(int index) {
        Item item = itemAt(index);
        return item instanceof NodeInfo ? (NodeInfo) item : null;
    }

    public int getLength() { return length; }

    public Node item(int index) {
        NodeInfo node = nodeAt(index);
        return node == null ? null : NodeOverNodeInfo.wrap(node);
    }

    public String itemText(int index) {
        Item item = itemAt(index);
        return item instanceof NodeInfo || item instanceof AtomicValue ? item.getStringValue()
                                                                       : value.itemAt(index).toString();
    }

    public int itemType(int index) {
        NodeInfo node = nodeAt(index);
        if (node != null)
            return NodeOverNodeInfo.wrap(node).getNodeType();
        return itemAt(index) instanceof AtomicValue ? 0 : -1;
    }

    // The path from the root ("/a/b[2]/@c") of a node; the route of a value
    // of the JSON document ("?items?3": a member's key, an array member's
    // position, one step each from the top value, which is ""); empty for
    // any other item.
    public String route(int index) {
        NodeInfo node = nodeAt(index);
        if (node != null)
            return Navigator.getPath(node);
        if (json == null)
            return "";
        if (jsonRoutes == null) {
            jsonRoutes = new IdentityHashMap<>();
            addRoutes(json, "");
        }
        String route = jsonRoutes.get(itemAt(index));
        return route == null ? "" : route;
    }

    // The value and what it holds; a value reached twice keeps its first route.
    private void addRoutes(Item item, String route) {
        jsonRoutes.putIfAbsent(item, route);
        if (item instanceof MapItem) {
            for (KeyValuePair pair : ((MapItem) item).keyValuePairs())
                addMemberRoutes(pair.value, route + "?" + pair.key.getStringValue());
        } else if (item instanceof ArrayItem) {
            int position = 0;
            for (GroundedValue<?> member : ((ArrayItem) item).members())
                addMemberRoutes(member, route + "?" + ++position);
        }
    }

    // JSON's null is the empty sequence: it has no item to name.
    private void addMemberRoutes(GroundedValue<?> member, String route) {
        if (member.getLength() == 1)
            addRoutes(member.head(), route);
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
        for (int i = 0; i < length; i++) {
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
        for (int i = 0; i < length; i++) {
            NodeInfo candidate = nodeAt(i);
            if (candidate == null)
                continue;
            TarnwickXMLMoodyPint p = TarnwickSaxon.position(candidate);
            if (p.getLine() == line && p.getLinepos() == linepos && p.getRound() == round)
                return i;
        }
        return -1;
    }
}
