import java.io.File;
import java.io.OutputStream;
import javax.xml.transform.stream.StreamSource;
import net.sf.saxon.s9api.DocumentBuilder;
import net.sf.saxon.s9api.Processor;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XdmValue;
import net.sf.saxon.s9api.XsltExecutable;
import net.sf.saxon.s9api.Xslt30Transformer;

// Saxon-HE called straight through s9api, for the XSLT benchmark to compare
// against: the same work the program's processors do, without the bridges.
public class JavaXSLTBenchHarness {
    private static final Processor PROCESSOR = new Processor(false);

    // Builds the source, compiles the stylesheet and transforms into nothing.
    public static int transform(String stylesheetPath, String documentPath) throws Exception {
        DocumentBuilder builder = PROCESSOR.newDocumentBuilder();
        builder.setLineNumbering(true);
        XdmNode source = builder.build(new File(documentPath));
        XsltExecutable executable = PROCESSOR.newXsltCompiler().compile(new StreamSource(new File(stylesheetPath)));
        Xslt30Transformer transformer = executable.load30();
        transformer.setGlobalContextItem(source);
        transformer.applyTemplates(source, transformer.newSerializer(OutputStream.nullOutputStream()));
        return 0;
    }

    public static Object build(String documentPath) throws Exception {
        DocumentBuilder builder = PROCESSOR.newDocumentBuilder();
        builder.setLineNumbering(true);
        return builder.build(new File(documentPath));
    }

    public static int count(Object tree, String expression) throws Exception {
        XdmValue value = PROCESSOR.newXPathCompiler().evaluate(expression, (XdmNode) tree);
        return value.size();
    }
}
