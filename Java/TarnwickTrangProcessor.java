import com.thaiopensource.relaxng.edit.SchemaCollection;
import com.thaiopensource.relaxng.input.InputFailedException;
import com.thaiopensource.relaxng.input.InputFormat;
import com.thaiopensource.relaxng.input.MultiInputFormat;
import com.thaiopensource.relaxng.output.LocalOutputDirectory;
import com.thaiopensource.relaxng.output.OutputDirectory;
import com.thaiopensource.relaxng.output.OutputFailedException;
import com.thaiopensource.relaxng.output.OutputFormat;
import com.thaiopensource.relaxng.translate.Formats;
import com.thaiopensource.relaxng.translate.util.InvalidParamsException;
import com.thaiopensource.resolver.BasicResolver;
import com.thaiopensource.resolver.Identifier;
import com.thaiopensource.resolver.Input;
import com.thaiopensource.resolver.Resolver;
import com.thaiopensource.resolver.ResolverException;
import com.thaiopensource.xml.out.CharRepertoire;
import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.util.HashMap;
import java.util.Map;
import org.w3c.dom.ls.LSInput;
import org.xml.sax.SAXException;

// Schema inference and conversion with Trang: inputs of one kind, named by
// URLs separated by one space, into one output of another kind, written to a
// path (with the files it refers to beside it) or to a stream. The output
// is laid out as the trang command lays it out.
public class TarnwickTrangProcessor {
    private static final String ENCODING = "UTF-8";
    private static final int LINE_LENGTH = 72;
    private static final int INDENT = 2;
    private static final String[] NO_PARAMS = new String[0];

    public String getNameWithVersion() {
        return TarnwickEngineVersion.nameWithVersion("Trang", Formats.class,
                                                     "/com/thaiopensource/relaxng/translate/resources/Version.properties");
    }

    public void convert(String inputType, String inputURLs, String outputType, String outputPath,
                        OutputStream outputStream, TarnwickRedirector redirector, TarnwickErrorWriter errorWriter) {
        String[] urls = inputURLs.isEmpty() ? NO_PARAMS : inputURLs.split(" ");
        String where = urls.length > 0 ? urls[0] : "";
        try {
            InputFormat in = Formats.createInputFormat(inputType);
            OutputFormat out = Formats.createOutputFormat(outputType);
            if (in == null || out == null || urls.length == 0
                || (urls.length > 1 && !(in instanceof MultiInputFormat))) {
                errorWriter.add(where, -1, -1, -1, "Trang cannot convert " + urls.length + " input(s) of type \""
                                + inputType + "\" to \"" + outputType + "\"", "", "", 'F');
                return;
            }
            Resolver resolver = new RedirectingResolver(redirector);
            SchemaCollection schemas = urls.length == 1
                ? in.load(urls[0], NO_PARAMS, outputType, errorWriter, resolver)
                : ((MultiInputFormat) in).load(urls, NO_PARAMS, outputType, errorWriter, resolver);
            OutputDirectory directory = outputPath != null
                ? new LocalOutputDirectory(schemas.getMainUri(), new File(outputPath), extension(outputPath),
                                           ENCODING, LINE_LENGTH, INDENT)
                : new StreamOutputDirectory(outputStream);
            out.output(schemas, directory, NO_PARAMS, inputType, errorWriter);
        } catch (InputFailedException | OutputFailedException | InvalidParamsException e) {
            // Trang reported the reason to the error writer before it gave up.
        } catch (SAXException | IOException e) {
            // A parse error is reported before it is thrown; the rest is not.
            if (errorWriter.toString().isEmpty())
                errorWriter.add(e, where);
        } finally {
            closeQuietly(outputStream);
        }
    }

    private static String extension(String path) {
        String name = new File(path).getName();
        int dot = name.lastIndexOf('.');
        return dot < 0 ? "" : name.substring(dot);
    }

    private static void closeQuietly(OutputStream stream) {
        if (stream == null)
            return;
        try {
            stream.close();
        } catch (IOException e) {
            // A failed close of the program's stream reaches the program there.
        }
    }

    // The inputs are the program's own private copies, which Trang reads
    // itself; what they refer to is read through the program and checked
    // against the document that makes the reference.
    private static final class RedirectingResolver implements Resolver {
        private final TarnwickRedirector redirector;
        private final Map<String, String> bases = new HashMap<>();

        RedirectingResolver(TarnwickRedirector redirector) {
            this.redirector = redirector;
        }

        @Override
        public void resolve(Identifier id, Input input) throws IOException, ResolverException {
            if (input.isResolved())
                return;
            String uri = BasicResolver.resolveUri(id);
            input.setUri(uri);
            if (id.getBase() != null)
                bases.put(uri, id.getBase());
        }

        @Override
        public void open(Input input) throws IOException, ResolverException {
            if (input.isOpen())
                return;
            String base = bases.get(input.getUri());
            if (base == null) {
                BasicResolver.getInstance().open(input);
                return;
            }
            LSInput opened = redirector.open(base, input.getUri());
            input.setByteStream(opened.getByteStream());
            input.setEncoding(opened.getEncoding());
        }
    }

    // The one output of a conversion into a program stream; an output that
    // would need a second file cannot go there.
    private static final class StreamOutputDirectory implements OutputDirectory {
        private final OutputStream stream;
        private boolean opened;
        private int lineLength = LINE_LENGTH;
        private int indent = INDENT;
        private String encoding = ENCODING;

        StreamOutputDirectory(OutputStream stream) {
            this.stream = stream;
        }

        @Override
        public Stream open(String sourceUri, String encoding) throws IOException {
            if (opened || stream == null)
                throw new IOException("Trang writes one schema document to an output stream");
            opened = true;
            String name = encoding != null ? encoding : this.encoding;
            return new Stream(new OutputStreamWriter(stream, name), name, CharRepertoire.getInstance(name));
        }

        @Override
        public String reference(String fromSourceUri, String toSourceUri) {
            return toSourceUri;
        }

        @Override
        public String getLineSeparator() {
            return System.lineSeparator();
        }

        @Override
        public int getLineLength() { return lineLength; }
        @Override
        public void setLineLength(int lineLength) { this.lineLength = lineLength; }
        @Override
        public int getIndent() { return indent; }
        @Override
        public void setIndent(int indent) { this.indent = indent; }
        @Override
        public void setEncoding(String encoding) { this.encoding = encoding; }
    }
}
