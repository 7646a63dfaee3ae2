import java.io.File;
import java.io.OutputStream;
import javax.xml.transform.stream.StreamSource;
import net.sf.saxon.s9api.DocumentBuilder;
import net.sf.saxon.s9api.Processor;
import net.sf.saxon.s9api.QName;
import net.sf.saxon.s9api.XdmAtomicValue;
import net.sf.saxon.s9api.XdmDestination;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XsltTransformer;

// Saxon-HE called straight through s9api, for the Schematron benchmark to
// compare against: the same stylesheets compile the schema and the result
// runs on the document, without the program's bridges and error handling.
public class ValidatorBenchHarness {
    private static final Processor PROCESSOR = new Processor(false);

    private static XdmNode step(File stylesheet, XdmNode input, String version) throws Exception {
        XsltTransformer transformer = PROCESSOR.newXsltCompiler().compile(new StreamSource(stylesheet)).load();
        if (version != null) {
            transformer.setParameter(new QName("version"), new XdmAtomicValue(version));
            transformer.setParameter(new QName("processor"), new XdmAtomicValue("ISO Schematron"));
        }
        XdmDestination result = new XdmDestination();
        result.setBaseURI(input.getBaseURI());
        transformer.setInitialContextNode(input);
        transformer.setDestination(result);
        transformer.transform();
        return result.getXdmNode();
    }

    // Include, expand and compile the schema, then run the result on the
    // document into SVRL that is thrown away.
    public static int schematron(String folder, String schemaPath, String documentPath) throws Exception {
        DocumentBuilder builder = PROCESSOR.newDocumentBuilder();
        builder.setLineNumbering(true);
        XdmNode schema = builder.build(new File(schemaPath));
        XdmNode included = step(new File(folder, "include.xsl"), schema, null);
        XdmNode expanded = step(new File(folder, "expand.xsl"), included, null);
        XdmNode compiled = step(new File(folder, "compile.xsl"), expanded, "2.0");
        XsltTransformer run = PROCESSOR.newXsltCompiler().compile(compiled.asSource()).load();
        run.setSource(new StreamSource(new File(documentPath)));
        run.setDestination(PROCESSOR.newSerializer(OutputStream.nullOutputStream()));
        run.transform();
        return 0;
    }
}
