import net.sf.saxon.dom.NodeOverNodeInfo;
import net.sf.saxon.om.AxisInfo;
import net.sf.saxon.om.NodeInfo;
import net.sf.saxon.tree.iter.AxisIterator;
import net.sf.saxon.tree.tiny.TinyNodeImpl;
import net.sf.saxon.tree.tiny.TinyTextImpl;
import net.sf.saxon.tree.tiny.TinyTree;
import net.sf.saxon.type.Type;
import org.w3c.dom.Attr;
import org.w3c.dom.NamedNodeMap;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

import java.util.ArrayList;
import java.util.Arrays;

// The node questions of Java DOM trees that the W3C interfaces leave open,
// asked by the program as static calls with the node as the argument. The
// trees are Saxon trees seen as W3C DOM; only they know positions.
public final class TarnwickXMLDOM {
    private static final TarnwickXMLDOM XMLDOM = new TarnwickXMLDOM();

    private TarnwickXMLDOM() {}

    // The facade object of the tree that a node or list belongs to. It keeps
    // nothing of a tree, so one object serves them all.
    public static TarnwickXMLDOM getXMLDOM(Object nodeOrList) { return XMLDOM; }

    // The node's place as the editor names it (TarnwickSaxon.position); null
    // for a node of another tree.
    public static TarnwickXMLMoodyPint getXMLMoodyPint_STATIC_(Node node) {
        return node instanceof NodeOverNodeInfo ? TarnwickSaxon.position(((NodeOverNodeInfo) node).getUnderlyingNodeInfo())
                                                : null;
    }

    // For an element 1 + its preceding siblings of the same expanded name;
    // 0 for other nodes.
    public static int getElementSiblingIndex_STATIC_(Node node) {
        if (node.getNodeType() != Node.ELEMENT_NODE)
            return 0;
        int index = 1;
        for (Node n = node.getPreviousSibling(); n != null; n = n.getPreviousSibling())
            if (n.getNodeType() == Node.ELEMENT_NODE && same(n.getLocalName(), node.getLocalName())
                && same(n.getNamespaceURI(), node.getNamespaceURI())
                && (node.getLocalName() != null || same(n.getNodeName(), node.getNodeName())))
                index++;
        return index;
    }

    // The 0-based place among the parent's children, of an attribute among
    // its element's attributes; -1 for a node without either.
    public static int getIndex_STATIC_(Node node) {
        if (node.getNodeType() == Node.ATTRIBUTE_NODE) {
            Node element = ((Attr) node).getOwnerElement();
            NamedNodeMap attributes = element == null ? null : element.getAttributes();
            for (int i = 0; attributes != null && i < attributes.getLength(); i++)
                if (attributes.item(i).isSameNode(node))
                    return i;
            return -1;
        }
        if (node.getParentNode() == null)
            return -1;
        int index = 0;
        for (Node n = node.getPreviousSibling(); n != null; n = n.getPreviousSibling())
            index++;
        return index;
    }

    // The value without the blanks and control characters around it.
    public static String getNodeValueSHORT_STATIC_(Node node) {
        String value = node.getNodeValue();
        return value == null ? null : value.trim();
    }

    // The element of an attribute, the parent of any other node.
    public static Node getOwnerNode_STATIC_(Node node) {
        if (node.getNodeType() == Node.ATTRIBUTE_NODE)
            return ((Attr) node).getOwnerElement();
        return node.getParentNode();
    }

    // With children: every child is white space only. Without: the value is
    // null or made of white space alone.
    public static boolean isWhitespaceOnly_STATIC_(Node node) {
        if (node.hasChildNodes()) {
            for (Node n = node.getFirstChild(); n != null; n = n.getNextSibling())
                if (!isWhitespaceOnly_STATIC_(n))
                    return false;
            return true;
        }
        String value = node.getNodeValue();
        if (value == null)
            return true;
        for (int i = 0; i < value.length(); i++)
            if (!isBlank(value.charAt(i)))
                return false;
        return true;
    }

    // The children of node that have rows of their own in the outline, and
    // for each whether it has rows below it, in one call: {NodeList, byte[]
    // of 1 or 0}; a child's node is made when the list is asked for it. Text shows when showText and not white space only,
    // processing instructions and comments when asked for, a document type
    // never, every other child always; a node without child rows (see
    // hasOutlineRows) gives none.
    public static Object[] getOutlineChildren_STATIC_(Node node, boolean showText, boolean showPI,
                                                      boolean showComment) {
        if (node instanceof NodeOverNodeInfo) {
            NodeInfo info = ((NodeOverNodeInfo) node).getUnderlyingNodeInfo();
            if (info instanceof TinyNodeImpl)
                return tinyOutlineChildren((TinyNodeImpl) info, showText, showPI, showComment);
            return outlineChildren(info, showText, showPI, showComment);
        }
        ArrayList<Node> rows = new ArrayList<>();
        if (hasOutlineRows(node))
            for (Node n = node.getFirstChild(); n != null; n = n.getNextSibling())
                if (showsInOutline(n, showText, showPI, showComment))
                    rows.add(n);
        byte[] marks = new byte[rows.size()];
        for (int i = 0; i < marks.length; i++)
            marks[i] = hasOutlineRows(rows.get(i)) ? (byte) 1 : (byte) 0;
        return new Object[] {new NodeArray(rows.toArray(new Node[0])), marks};
    }

    private static final class NodeArray implements NodeList {
        private final Node[] nodes;

        NodeArray(Node[] nodes) { this.nodes = nodes; }

        @Override public int getLength() { return nodes.length; }

        @Override public Node item(int index) { return index >= 0 && index < nodes.length ? nodes[index] : null; }
    }

    // Children of a tiny tree's node by their numbers in the tree, each
    // wrapped when asked for: an outline paints a few dozen of the thousands
    // an element can have.
    private static final class TinyNodes implements NodeList {
        private final TinyTree tree;
        private final int[] numbers;
        // What the listing was made of: the parent's number, the switches
        // it obeyed, and the parent's text children, which show or not by
        // their content.
        private final int parent;
        private final boolean showText, showPI, showComment;
        private final int[] texts;

        TinyNodes(TinyTree tree, int[] numbers, int parent, boolean showText, boolean showPI, boolean showComment,
                  int[] texts) {
            this.tree = tree;
            this.numbers = numbers;
            this.parent = parent;
            this.showText = showText;
            this.showPI = showPI;
            this.showComment = showComment;
            this.texts = texts;
        }

        @Override public int getLength() { return numbers.length; }

        @Override public Node item(int index) {
            return index >= 0 && index < numbers.length ? NodeOverNodeInfo.wrap(tree.getNode(numbers[index])) : null;
        }
    }

    // Node kinds in a tiny tree's own arrays where they differ from the
    // node kinds Saxon hands out: white space stored compressed, an element
    // holding one text stored as one node, and the links back to a parent
    // that the tree keeps among a long run of siblings.
    private static final int TINY_WHITESPACE_TEXT = 4;
    private static final int TINY_TEXTUAL_ELEMENT = 17;
    private static final int TINY_PARENT_POINTER = 12;

    // The same as outlineChildren, read from the tree's arrays: making a node
    // object, an axis and a wrapper for each of thousands of children was
    // most of what a new parse cost the outline.
    private static Object[] tinyOutlineChildren(TinyNodeImpl node, boolean showText, boolean showPI,
                                                boolean showComment) {
        TinyTree tree = node.getTree();
        byte[] kinds = tree.getNodeKindArray();
        int[] rows = new int[16];
        byte[] marks = new byte[16];
        int[] texts = new int[4];
        int count = 0, textCount = 0;
        if (hasOutlineRows(node)) {
            for (int n = tinyFirstChild(tree, node.getNodeNumber()); n >= 0; n = tinyNextSibling(tree, n)) {
                boolean shown, below;
                switch (kinds[n]) {
                case Type.ELEMENT:
                    shown = true;
                    below = tinyHasOutlineRows(tree, n);
                    break;
                case TINY_TEXTUAL_ELEMENT:
                    shown = true;
                    below = false;
                    break;
                case TINY_WHITESPACE_TEXT:
                    shown = false;
                    below = false;
                    break;
                case Type.TEXT:
                    if (textCount == texts.length)
                        texts = Arrays.copyOf(texts, 2 * textCount);
                    texts[textCount++] = n;
                    shown = showText && !isBlank(tree.getNode(n).getStringValueCS());
                    below = false;
                    break;
                default:
                    NodeInfo child = tree.getNode(n);
                    shown = showsInOutline(child, showText, showPI, showComment);
                    below = shown && hasOutlineRows(child);
                }
                if (!shown)
                    continue;
                if (count == rows.length) {
                    rows = Arrays.copyOf(rows, 2 * count);
                    marks = Arrays.copyOf(marks, 2 * count);
                }
                rows[count] = n;
                marks[count] = below ? (byte) 1 : (byte) 0;
                count++;
            }
        }
        return new Object[] {new TinyNodes(tree, Arrays.copyOf(rows, count), node.getNodeNumber(), showText, showPI,
                                           showComment, Arrays.copyOf(texts, textCount)),
                             Arrays.copyOf(marks, count)};
    }

    // The children of node that have rows in the outline as a list of the
    // same rows, with the same marks, as before, a listing of the same
    // switches of an earlier parse; null unless that is sure. It is when both
    // are tiny trees with the same nodes of the same kinds at the same depths
    // and each text child of node shows as before: then the rows and their
    // marks are those of before, at the same numbers, with no walk.
    public static NodeList getOutlineChildrenAsBefore_STATIC_(NodeList before, Node node, boolean showText,
                                                              boolean showPI, boolean showComment) {
        if (!(before instanceof TinyNodes) || !(node instanceof NodeOverNodeInfo))
            return null;
        TinyNodes old = (TinyNodes) before;
        NodeInfo info = ((NodeOverNodeInfo) node).getUnderlyingNodeInfo();
        if (!(info instanceof TinyNodeImpl) || old.showText != showText || old.showPI != showPI
            || old.showComment != showComment)
            return null;
        TinyNodeImpl tiny = (TinyNodeImpl) info;
        TinyTree tree = tiny.getTree();
        if (tiny.getNodeNumber() != old.parent || !sameShape(old.tree, tree))
            return null;
        for (int n : showText ? old.texts : new int[0])
            if (isBlank(TinyTextImpl.getStringValue(old.tree, n)) != isBlank(TinyTextImpl.getStringValue(tree, n)))
                return null;
        return new TinyNodes(tree, old.numbers, old.parent, showText, showPI, showComment, old.texts);
    }

    // The same nodes of the same kinds at the same depths, by the trees' own
    // arrays, and names from the same pool.
    private static boolean sameShape(TinyTree a, TinyTree b) {
        int n = a.getNumberOfNodes();
        return a == b
            || (n == b.getNumberOfNodes() && a.getNamePool() == b.getNamePool()
                && Arrays.equals(a.getNodeKindArray(), 0, n, b.getNodeKindArray(), 0, n)
                && Arrays.equals(a.getNodeDepthArray(), 0, n, b.getNodeDepthArray(), 0, n));
    }

    // Whether the row of child index of now shows what the row of the same
    // child of before showed, now being the list getOutlineChildrenAsBefore
    // made of before: its node, and when withText the nodes below it, hold
    // the same names, attributes, namespaces and texts. False when unsure,
    // as for a row over more nodes than a row can show.
    public static boolean isOutlineRowAsBefore_STATIC_(NodeList before, NodeList now, int index, boolean withText) {
        if (!(before instanceof TinyNodes) || !(now instanceof TinyNodes))
            return false;
        TinyNodes a = (TinyNodes) before, b = (TinyNodes) now;
        // Only a list made of before shares its numbers, and it was made
        // after the shapes were compared.
        if (a.numbers != b.numbers || index < 0 || index >= a.numbers.length)
            return false;
        int nr = a.numbers[index];
        short[] depths = a.tree.getNodeDepthArray();
        int count = a.tree.getNumberOfNodes();
        int end = nr + 1;
        if (withText)
            while (end < count && depths[end] > depths[nr])
                if (++end - nr > ROW_NODES)
                    return false;
        // White space stored as such shows in no line; a change of it into
        // other text changes the kinds, which the shapes compared.
        byte[] kinds = a.tree.getNodeKindArray();
        for (int n = nr; n < end; n++)
            if (kinds[n] != TINY_PARENT_POINTER && kinds[n] != TINY_WHITESPACE_TEXT && !sameNode(a.tree, b.tree, n))
                return false;
        return true;
    }

    // More nodes below a row than the walk of its line would reach.
    private static final int ROW_NODES = 256;

    private static boolean sameNode(TinyTree a, TinyTree b, int n) {
        NodeInfo x = a.getNode(n), y = b.getNode(n);
        if (!sameName(x, y))
            return false;
        if (x.getNodeKind() != Type.ELEMENT)
            return sameChars(x.getStringValueCS(), y.getStringValueCS());
        // An element holding one text keeps it in its own entry.
        if (a.getNodeKindArray()[n] == TINY_TEXTUAL_ELEMENT && !sameChars(x.getStringValueCS(), y.getStringValueCS()))
            return false;
        if (!Arrays.equals(x.getDeclaredNamespaces(null), y.getDeclaredNamespaces(null)))
            return false;
        AxisIterator xs = x.iterateAxis(AxisInfo.ATTRIBUTE), ys = y.iterateAxis(AxisInfo.ATTRIBUTE);
        for (;;) {
            NodeInfo p = xs.next(), q = ys.next();
            if (p == null || q == null)
                return p == q;
            if (!sameName(p, q) || !sameChars(p.getStringValueCS(), q.getStringValueCS()))
                return false;
        }
    }

    // Of trees with one name pool: a fingerprint stands for the namespace
    // and local name, without making the name's text.
    private static boolean sameName(NodeInfo x, NodeInfo y) {
        return x.getNodeKind() == y.getNodeKind() && x.getFingerprint() == y.getFingerprint()
            && x.getPrefix().equals(y.getPrefix());
    }

    private static boolean sameChars(CharSequence a, CharSequence b) {
        int n = a.length();
        if (n != b.length())
            return false;
        for (int i = 0; i < n; i++)
            if (a.charAt(i) != b.charAt(i))
                return false;
        return true;
    }

    // -1 for none. A node's children follow it in the arrays, one deeper.
    private static int tinyFirstChild(TinyTree tree, int nr) {
        short[] depths = tree.getNodeDepthArray();
        int first = nr + 1;
        return first < tree.getNumberOfNodes() && depths[first] > depths[nr] ? first : -1;
    }

    // -1 after the last: the chain of next pointers ends by pointing back up.
    private static int tinyNextSibling(TinyTree tree, int nr) {
        int[] next = tree.getNextPointerArray();
        byte[] kinds = tree.getNodeKindArray();
        int n = next[nr];
        while (n > nr && kinds[n] == TINY_PARENT_POINTER)
            n = next[n];
        return n > nr ? n : -1;
    }

    // As hasOutlineRows for the element numbered nr.
    private static boolean tinyHasOutlineRows(TinyTree tree, int nr) {
        byte[] kinds = tree.getNodeKindArray();
        for (int n = tinyFirstChild(tree, nr); n >= 0; n = tinyNextSibling(tree, n))
            if (kinds[n] != Type.TEXT && kinds[n] != TINY_WHITESPACE_TEXT)
                return true;
        return false;
    }

    // The same for a Saxon tree, walked along its own axes: its DOM view
    // starts an axis at each sibling step and makes a string of each text
    // it is asked whether blank.
    private static Object[] outlineChildren(NodeInfo node, boolean showText, boolean showPI, boolean showComment) {
        ArrayList<Node> rows = new ArrayList<>();
        byte[] marks = new byte[16];
        if (hasOutlineRows(node)) {
            AxisIterator children = node.iterateAxis(AxisInfo.CHILD);
            for (NodeInfo n; (n = children.next()) != null;) {
                if (!showsInOutline(n, showText, showPI, showComment))
                    continue;
                if (rows.size() == marks.length)
                    marks = Arrays.copyOf(marks, 2 * marks.length);
                marks[rows.size()] = hasOutlineRows(n) ? (byte) 1 : (byte) 0;
                rows.add(NodeOverNodeInfo.wrap(n));
            }
        }
        return new Object[] {new NodeArray(rows.toArray(new Node[0])), Arrays.copyOf(marks, rows.size())};
    }

    // The line the program's node painter shows for an element, read in one
    // call rather than a call per node and question: the same walk over the
    // same DOM view. Each segment is a letter for its kind (n or p a name
    // without or with a prefix, b a blank, a an attribute value, t text, e an
    // entity reference, i a processing instruction, c a comment), its text and
    // U+FFFF, which no XML text holds. The walk ends once its texts hold more
    // than limit characters other than blanks (then a last segment m says
    // so): the painter cuts the line there at the latest when the limit is
    // its own.
    public static String getRowSegments_STATIC_(Node node, boolean showName, boolean showAttributes,
                                                boolean showText, boolean showPI, boolean showComment, int limit) {
        Row row = new Row(limit, showPI, showComment);
        boolean blank = false;
        if (showName) {
            String prefix = node.getPrefix();
            row.add(prefix == null || prefix.isEmpty() ? 'n' : 'p', node.getNodeName());
            blank = true;
        }
        NamedNodeMap attributes = showAttributes ? node.getAttributes() : null;
        for (int i = 0; attributes != null && i < attributes.getLength() && !row.full(); i++) {
            Node a = attributes.item(i);
            if (a == null)
                continue;
            String name = a.getNodeName() == null ? "" : a.getNodeName();
            if (name.equals("xmlns:xml") || name.equals("xmlns:xsi") || name.equals("xsi") || name.startsWith("xsi:")
                || isWhitespaceOnly_STATIC_(a))
                continue;
            if (blank)
                row.blank();
            blank = true;
            row.text(a, false);
        }
        if (showText) {
            if (node instanceof NodeOverNodeInfo)
                row.text(((NodeOverNodeInfo) node).getUnderlyingNodeInfo(), blank);
            else
                row.text(node, blank);
        }
        // A walk that ended at the limit says so with a last, empty segment.
        if (row.full())
            row.add('m', "");
        return row.segments.toString();
    }

    private static final class Row {
        final StringBuilder segments = new StringBuilder();
        final int limit;
        final boolean showPI, showComment;
        int shown;

        Row(int limit, boolean showPI, boolean showComment) {
            this.limit = limit;
            this.showPI = showPI;
            this.showComment = showComment;
        }

        boolean full() { return shown > limit; }

        void blank() { segments.append('b').append('\uFFFF'); }

        void add(char kind, String text) {
            if (text == null)
                text = "";
            segments.append(kind).append(text).append('\uFFFF');
            for (int i = 0; i < text.length(); i++) {
                char c = text.charAt(i);
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                    shown++;
            }
        }

        // The text of node and below, a blank before each part when blank
        // (then after the first); gives whether the next part needs one.
        boolean text(Node node, boolean blank) {
            switch (node.getNodeType()) {
            case Node.ELEMENT_NODE:
                for (Node n = node.getFirstChild(); n != null && !full(); n = n.getNextSibling())
                    if (!isWhitespaceOnly_STATIC_(n)) {
                        blank = separate(blank);
                        text(n, false);
                    }
                return blank;
            case Node.ATTRIBUTE_NODE:
                if (node.getFirstChild() == null) {
                    if (!isWhitespaceOnly_STATIC_(node)) {
                        blank = separate(blank);
                        add('a', getNodeValueSHORT_STATIC_(node));
                    }
                    return blank;
                }
                for (Node n = node.getFirstChild(); n != null && !full(); n = n.getNextSibling())
                    if (!isWhitespaceOnly_STATIC_(n)) {
                        blank = separate(blank);
                        add('a', value(n));
                    }
                return blank;
            case Node.TEXT_NODE:
            case Node.CDATA_SECTION_NODE:
                blank = separate(blank);
                add('t', value(node));
                return blank;
            case Node.ENTITY_REFERENCE_NODE:
                blank = separate(blank);
                add('e', value(node));
                return blank;
            case Node.PROCESSING_INSTRUCTION_NODE:
                if (showPI) {
                    blank = separate(blank);
                    add('i', value(node));
                }
                return blank;
            case Node.COMMENT_NODE:
                if (showComment) {
                    blank = separate(blank);
                    add('c', value(node));
                }
                return blank;
            default:
                return blank;
            }
        }

        // The same walk over a Saxon tree along its own axes: its DOM view
        // starts an axis at each sibling step and makes a string of each text
        // it is asked whether blank, which was most of a row's cost.
        boolean text(NodeInfo node, boolean blank) {
            switch (node.getNodeKind()) {
            case Type.ELEMENT:
                AxisIterator children = node.iterateAxis(AxisInfo.CHILD);
                for (NodeInfo n; !full() && (n = children.next()) != null;)
                    if (!isWhitespaceOnly(n)) {
                        blank = separate(blank);
                        text(n, false);
                    }
                return blank;
            case Type.TEXT:
                blank = separate(blank);
                add('t', node.getStringValue().trim());
                return blank;
            case Type.PROCESSING_INSTRUCTION:
                if (showPI) {
                    blank = separate(blank);
                    add('i', node.getStringValue().trim());
                }
                return blank;
            case Type.COMMENT:
                if (showComment) {
                    blank = separate(blank);
                    add('c', node.getStringValue().trim());
                }
                return blank;
            default:
                return blank;
            }
        }

        // As isWhitespaceOnly_STATIC_: a node with children when all of them
        // are, an element or document without any always, another node by
        // its value.
        private static boolean isWhitespaceOnly(NodeInfo node) {
            int kind = node.getNodeKind();
            if (kind != Type.ELEMENT && kind != Type.DOCUMENT)
                return isBlank(node.getStringValueCS());
            AxisIterator children = node.iterateAxis(AxisInfo.CHILD);
            for (NodeInfo n; (n = children.next()) != null;)
                if (!isWhitespaceOnly(n))
                    return false;
            return true;
        }

        private boolean separate(boolean blank) {
            if (blank)
                blank();
            return true;
        }

        private static String value(Node node) {
            return node.getNodeType() == Node.ENTITY_REFERENCE_NODE ? node.getTextContent()
                                                                   : getNodeValueSHORT_STATIC_(node);
        }
    }

    private static boolean hasOutlineRows(NodeInfo node) {
        if (node.getNodeKind() != Type.ELEMENT)
            return false;
        AxisIterator children = node.iterateAxis(AxisInfo.CHILD);
        for (NodeInfo n; (n = children.next()) != null;)
            if (n.getNodeKind() != Type.TEXT)
                return true;
        return false;
    }

    private static boolean showsInOutline(NodeInfo node, boolean showText, boolean showPI, boolean showComment) {
        switch (node.getNodeKind()) {
        case Type.TEXT:
            return showText && !isBlank(node.getStringValueCS());
        case Type.PROCESSING_INSTRUCTION:
            return showPI;
        case Type.COMMENT:
            return showComment;
        default:
            return true;
        }
    }

    private static boolean isBlank(CharSequence text) {
        for (int i = 0; i < text.length(); i++)
            if (!isBlank(text.charAt(i)))
                return false;
        return true;
    }

    // An element with a child other than text or an entity reference: one
    // holding only text shows that text in its own row.
    private static boolean hasOutlineRows(Node node) {
        if (node.getNodeType() != Node.ELEMENT_NODE)
            return false;
        for (Node n = node.getFirstChild(); n != null; n = n.getNextSibling()) {
            short type = n.getNodeType();
            if (type != Node.TEXT_NODE && type != Node.ENTITY_REFERENCE_NODE)
                return true;
        }
        return false;
    }

    private static boolean showsInOutline(Node node, boolean showText, boolean showPI, boolean showComment) {
        switch (node.getNodeType()) {
        case Node.TEXT_NODE:
            return showText && !isWhitespaceOnly_STATIC_(node);
        case Node.PROCESSING_INSTRUCTION_NODE:
            return showPI;
        case Node.COMMENT_NODE:
            return showComment;
        case Node.DOCUMENT_TYPE_NODE:
            return false;
        default:
            return true;
        }
    }

    private static boolean isBlank(char c) {
        return (c >= 9 && c <= 13) || (c >= 28 && c <= 32) || c == 0x1680 || c == 0x180E
            || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || c == 0x2028 || c == 0x2029
            || c == 0x205F || c == 0x3000;
    }

    private static boolean same(String a, String b) { return a == null ? b == null : a.equals(b); }
}
