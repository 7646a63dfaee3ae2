import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import net.sf.saxon.dom.NodeOverNodeInfo;
import net.sf.saxon.ma.arrays.ArrayItem;
import net.sf.saxon.ma.arrays.SimpleArrayItem;
import net.sf.saxon.ma.map.HashTrieMap;
import net.sf.saxon.ma.map.KeyValuePair;
import net.sf.saxon.ma.map.MapItem;
import net.sf.saxon.om.GroundedValue;
import net.sf.saxon.om.Item;
import net.sf.saxon.om.AxisInfo;
import net.sf.saxon.om.NodeInfo;
import net.sf.saxon.pattern.NodeKindTest;
import net.sf.saxon.s9api.QName;
import net.sf.saxon.s9api.XPathCompiler;
import net.sf.saxon.s9api.XPathSelector;
import net.sf.saxon.s9api.XdmAtomicValue;
import net.sf.saxon.s9api.XdmItem;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XdmValue;
import net.sf.saxon.value.AtomicValue;
import net.sf.saxon.tree.iter.AxisIterator;
import org.w3c.dom.Document;

// Documents parsed once into Saxon trees, with their nodes' lines and
// columns (those of the end of a start tag, where the parser reports them).
public class TarnwickSaxonHEXOMProcessor {
    private static final QName TEXT = new QName("text");

    public String getNameWithVersion() { return TarnwickSaxon.nameWithVersion(); }

    // The tree as a read-only W3C DOM document; null when it does not parse.
    public Document openXMLInputTree(TarnwickXMLInputData data, TarnwickResolver resolver,
                                     TarnwickErrorWriter errorWriter) {
        XdmNode tree = TarnwickSaxon.build(data, resolver, errorWriter);
        return tree == null ? null : (Document) NodeOverNodeInfo.wrap(tree.getUnderlyingNode());
    }

    // XML gives a document node (with the lines and columns of its nodes
    // when positions is set), JSON the value of parse-json, anything else
    // its text as a string.
    public XdmItem openXOMInputTree(TarnwickXMLInputData data, boolean json, boolean xml, boolean positions,
                                    TarnwickResolver resolver, TarnwickErrorWriter errorWriter) {
        if (xml)
            return TarnwickSaxon.build(data, positions, resolver, errorWriter);
        TarnwickSaxon.Reports reports = new TarnwickSaxon.Reports(errorWriter, data.url);
        try {
            String text = TarnwickSaxon.text(data);
            if (!json)
                return new XdmAtomicValue(text);
            XPathCompiler compiler = TarnwickSaxon.PROCESSOR.newXPathCompiler();
            compiler.declareVariable(TEXT);
            XPathSelector selector = compiler.compile("parse-json($text)").load();
            selector.setVariable(TEXT, new XdmAtomicValue(text));
            XdmItem value = selector.evaluateSingle();
            return value == null ? null : (XdmItem) XdmValue.wrap(ownItem(value.getUnderlyingValue()));
        } catch (Exception e) {
            reports.failed(e);
            return null;
        } finally {
            TarnwickSaxon.closeQuietly(data);
        }
    }

    // The parsed value with an object of its own for every value in it: the
    // parser hands out one object for every true (and for some numbers), and
    // a result's value is told by its object to find the route to it.
    static Item ownItem(Item item) {
        if (item instanceof MapItem) {
            HashTrieMap map = new HashTrieMap();
            for (KeyValuePair pair : ((MapItem) item).keyValuePairs())
                map.initialPut(pair.key, ownMember(pair.value));
            return map;
        }
        if (item instanceof ArrayItem) {
            List<GroundedValue<?>> members = new ArrayList<>();
            for (GroundedValue<?> member : ((ArrayItem) item).members())
                members.add(ownMember(member));
            return new SimpleArrayItem(members);
        }
        if (item instanceof AtomicValue)
            return ((AtomicValue) item).copyAsSubType(((AtomicValue) item).getItemType());
        return item;
    }

    // JSON's null is the empty sequence, which is left as it is.
    static GroundedValue<?> ownMember(GroundedValue<?> member) {
        return member.getLength() == 1 ? ownItem(member.head()) : member;
    }

    // The last element at or before the position, in document order; the
    // first element when the position lies before all of them. It lies in
    // the subtree of the last child that starts at or before the position,
    // so the search goes down the tree and reads one row of children a
    // level instead of every element.
    public XdmNode find(XdmNode tree, int line, int linepos) {
        NodeInfo found = null;
        NodeInfo parent = tree.getUnderlyingNode();
        for (;;) {
            NodeInfo first = null, last = null;
            AxisIterator children = parent.iterateAxis(AxisInfo.CHILD, NodeKindTest.ELEMENT);
            for (NodeInfo child; (child = children.next()) != null;) {
                if (first == null)
                    first = child;
                int l = child.getLineNumber();
                if (l > line || (l == line && child.getColumnNumber() > linepos))
                    break;
                last = child;
            }
            if (last == null) {
                if (found == null)
                    found = first;
                break;
            }
            found = last;
            parent = last;
        }
        return found == null ? null : new XdmNode(found);
    }

    public TarnwickXOMList getAllAttributeNames(XdmNode tree) { return names(tree, true); }

    public TarnwickXOMList getAllElementNames(XdmNode tree) { return names(tree, false); }

    // The distinct names as written (prefix and local name), sorted. The
    // tree's own nodes are read, without a wrapper for each, and the names
    // are sorted once at the end.
    private static TarnwickXOMList names(XdmNode tree, boolean attributes) {
        HashSet<String> names = new HashSet<>();
        AxisIterator elements = tree.getUnderlyingNode().iterateAxis(AxisInfo.DESCENDANT_OR_SELF, NodeKindTest.ELEMENT);
        for (NodeInfo element; (element = elements.next()) != null;) {
            if (!attributes) {
                names.add(element.getDisplayName());
                continue;
            }
            AxisIterator a = element.iterateAxis(AxisInfo.ATTRIBUTE);
            for (NodeInfo attribute; (attribute = a.next()) != null;)
                names.add(attribute.getDisplayName());
        }
        String[] sorted = names.toArray(new String[0]);
        Arrays.sort(sorted);
        return new TarnwickXOMList(sorted);
    }
}
