import java.lang.reflect.Proxy;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.transform.stream.StreamSource;
import net.sf.saxon.dom.NodeOverNodeInfo;
import net.sf.saxon.s9api.DocumentBuilder;
import net.sf.saxon.s9api.Processor;
import net.sf.saxon.s9api.XdmNode;
import org.w3c.dom.Node;

// Java trees and lists for the tests of the Java DOM view, defined into the
// running VM by the tests themselves.
public class TarnwickJavaDOMFixtures {
    private static final Processor PROCESSOR = new Processor(false);

    // A Saxon tree with line numbers, seen as W3C DOM (the trees the program
    // opens are of this kind).
    public static Node saxonDocument(String url) throws Exception {
        DocumentBuilder builder = PROCESSOR.newDocumentBuilder();
        builder.setLineNumbering(true);
        XdmNode document = builder.build(new StreamSource(url));
        return NodeOverNodeInfo.wrap(document.getUnderlyingNode());
    }

    // The JDK's own DOM, which knows attributes that a DTD defaults.
    public static Node jdkDocument(String url) throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setNamespaceAware(true);
        return factory.newDocumentBuilder().parse(url);
    }

    // A node of a type that no W3C DOM has.
    public static Node nodeOfType(short type) {
        return (Node) Proxy.newProxyInstance(TarnwickJavaDOMFixtures.class.getClassLoader(), new Class<?>[] {Node.class},
                                             (proxy, method, args) -> method.getName().equals("getNodeType") ? type : null);
    }

    // The XPath result list of an expression from a node of a Saxon tree.
    public static Object xpathList(Node context, String xpath) throws Exception {
        XdmNode node = new XdmNode(((NodeOverNodeInfo) context).getUnderlyingNodeInfo());
        Object value = PROCESSOR.newXPathCompiler().evaluate(xpath, node);
        return Class.forName("TarnwickXPathList", true, TarnwickJavaDOMFixtures.class.getClassLoader())
            .getConstructor(net.sf.saxon.s9api.XdmValue.class)
            .newInstance(value);
    }
}
