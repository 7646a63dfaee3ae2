import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.Reader;
import java.nio.charset.Charset;
import javax.xml.parsers.ParserConfigurationException;
import javax.xml.XMLConstants;
import javax.xml.parsers.SAXParserFactory;
import javax.xml.transform.ErrorListener;
import javax.xml.transform.SourceLocator;
import javax.xml.transform.TransformerException;
import javax.xml.transform.sax.SAXSource;
import net.sf.saxon.Version;
import net.sf.saxon.expr.parser.XPathParser;
import net.sf.saxon.lib.UnfailingErrorListener;
import net.sf.saxon.lib.UnparsedTextURIResolver;
import net.sf.saxon.s9api.DocumentBuilder;
import net.sf.saxon.s9api.Processor;
import net.sf.saxon.s9api.QName;
import net.sf.saxon.s9api.SaxonApiException;
import net.sf.saxon.s9api.XPathCompiler;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XdmValue;
import net.sf.saxon.om.AxisInfo;
import net.sf.saxon.om.NodeInfo;
import net.sf.saxon.trans.XPathException;
import net.sf.saxon.tree.AttributeLocation;
import net.sf.saxon.tree.iter.AxisIterator;
import net.sf.saxon.type.Type;
import org.xml.sax.SAXException;
import org.xml.sax.XMLReader;

// What the Saxon-HE processors share: one Saxon configuration (trees of one
// configuration are read by the others), the parser set-up with the
// program's resolver, and the reports of Saxon's errors to an error writer.
final class TarnwickSaxon {
    static final Processor PROCESSOR = new Processor(false);
    private static final SAXParserFactory PARSERS = SAXParserFactory.newInstance();

    static {
        PARSERS.setNamespaceAware(true);
        TarnwickLimits.limit(PARSERS);
        // The parsers Saxon makes itself (doc(), document(), xsl:include)
        // work under the same limits.
        PROCESSOR.getUnderlyingConfiguration().setConfigurationProperty(
            "http://saxon.sf.net/feature/parserFeature?uri="
                + java.net.URLEncoder.encode(XMLConstants.FEATURE_SECURE_PROCESSING,
                                             java.nio.charset.StandardCharsets.UTF_8),
            Boolean.TRUE);
        // Every run reports to its own writer; Saxon's default listener
        // would print the same reports on the program's standard error.
        PROCESSOR.getUnderlyingConfiguration().setErrorListener(new UnfailingErrorListener() {
            @Override public void warning(TransformerException e) {}
            @Override public void error(TransformerException e) {}
            @Override public void fatalError(TransformerException e) {}
        });
    }

    private TarnwickSaxon() {}

    static String nameWithVersion() {
        return "Saxon-HE " + Version.getProductVersion();
    }

    // unparsed-text(), unparsed-text-lines(), unparsed-text-available() and
    // json-doc() read through the program's resolver like every other
    // reference (catalogs, the rule of origins, no network of Java's own). A
    // reference the program refuses answers with a stream that fails with its
    // message: Saxon reports FOUT1170, unparsed-text-available() is false.
    // The base is the stylesheet's or the expression's, whose origin decides
    // what it may read.
    static UnparsedTextURIResolver unparsedText(TarnwickResolver resolver, String base) {
        return (uri, encoding, config) -> {
            String href = uri.toString();
            javax.xml.transform.Source source = resolver.resolve(href, base);
            org.xml.sax.InputSource in = source instanceof SAXSource ? ((SAXSource) source).getInputSource() : null;
            if (in != null && in.getCharacterStream() != null)
                return in.getCharacterStream();
            if (in == null || in.getByteStream() == null)
                throw new XPathException("Cannot read \"" + href + "\"", "FOUT1170");
            // A byte-order mark the program found decides; else the
            // encoding asked for, else UTF-8.
            String found = in.getEncoding();
            String name = found != null && found.toUpperCase().startsWith("UTF-16") ? found
                          : encoding != null ? encoding : "UTF-8";
            try {
                return new InputStreamReader(in.getByteStream(), Charset.forName(name));
            } catch (IllegalArgumentException e) {
                throw new XPathException("The encoding \"" + name + "\" is not supported", "FOUT1190");
            }
        };
    }

    // A document as a Saxon source: namespace-aware, every fetch through the
    // program, every parser report into the writer.
    static SAXSource source(TarnwickXMLInputData data, TarnwickResolver resolver, TarnwickErrorWriter w)
            throws SAXException {
        XMLReader reader;
        try {
            synchronized (PARSERS) {
                reader = PARSERS.newSAXParser().getXMLReader();
            }
        } catch (ParserConfigurationException e) {
            throw new SAXException(e);
        }
        TarnwickLimits.limit(reader);
        reader.setEntityResolver(resolver);
        reader.setErrorHandler(w);
        return new SAXSource(reader, data.toInputSource());
    }

    // A tree with the lines and columns of its nodes; null when the document
    // does not parse (the writer then holds why).
    static XdmNode build(TarnwickXMLInputData data, TarnwickResolver resolver, TarnwickErrorWriter w) {
        return build(data, true, resolver, w);
    }

    // The same, the lines and columns only when positions is set.
    static XdmNode build(TarnwickXMLInputData data, boolean positions, TarnwickResolver resolver,
                         TarnwickErrorWriter w) {
        Reports reports = new Reports(w, data.url);
        try {
            DocumentBuilder builder = PROCESSOR.newDocumentBuilder();
            builder.setLineNumbering(positions);
            return builder.build(source(data, resolver, w));
        } catch (SaxonApiException | SAXException e) {
            reports.failed(e);
            return null;
        } finally {
            closeQuietly(data);
        }
    }

    // The whole text of a document that is not XML.
    static String text(TarnwickXMLInputData data) throws IOException {
        Charset charset = data.encoding == null || data.encoding.isEmpty() ? Charset.forName("UTF-8")
                                                                           : Charset.forName(data.encoding);
        StringBuilder text = new StringBuilder();
        try (Reader reader = new InputStreamReader(data.stream, charset)) {
            char[] buffer = new char[8192];
            for (int n; (n = reader.read(buffer)) > 0;)
                text.append(buffer, 0, n);
        }
        return text.toString();
    }

    static void closeQuietly(TarnwickXMLInputData data) {
        try {
            data.stream.close();
        } catch (IOException e) {
            // Everything needed was read; a failing close loses nothing.
        }
    }

    static void closeQuietly(InputStream stream) {
        try {
            stream.close();
        } catch (IOException e) {
            // As above.
        }
    }

    // The program's prefix mappings and parameters as declarations of a
    // compiler. The prefixes stand for namespaces only: an empty prefix would
    // change what unprefixed names mean and is left out.
    static void declare(XPathCompiler compiler, TarnwickNamespaceContext namespaces) {
        declareStandardPrefixes(compiler);
        int count = namespaces == null ? 0 : namespaces.getCount();
        for (int i = 0; i < count; i++) {
            String prefix = namespaces.getPrefixByIndex(i);
            if (prefix != null && !prefix.isEmpty())
                compiler.declareNamespace(prefix, namespaces.getNamespaceURIByIndex(i));
        }
    }

    // The prefixes every XPath 2.0 and 3.1 user writes without declaring them
    // (the function library, its maths, maps and arrays, the schema types);
    // a document's own binding of one of them is declared after and wins.
    static final String[][] STANDARD_PREFIXES = {
        {"fn", "http://www.w3.org/2005/xpath-functions"},
        {"math", "http://www.w3.org/2005/xpath-functions/math"},
        {"map", "http://www.w3.org/2005/xpath-functions/map"},
        {"array", "http://www.w3.org/2005/xpath-functions/array"},
        {"xs", "http://www.w3.org/2001/XMLSchema"},
    };

    static void declareStandardPrefixes(XPathCompiler compiler) {
        for (String[] binding : STANDARD_PREFIXES)
            compiler.declareNamespace(binding[0], binding[1]);
    }

    static QName parameterName(TarnwickXSLTParameters parameters, int index) {
        String namespace = parameters.getNamespace(index);
        return new QName(namespace == null ? "" : namespace, parameters.getLocalName(index));
    }

    // A parameter's value is an XPath expression ("'v'" is the string v);
    // null for an empty one, which is left to the stylesheet.
    static XdmValue parameterValue(TarnwickXSLTParameters parameters, int index) throws SaxonApiException {
        String value = parameters.getValue(index);
        if (value == null || value.isEmpty())
            return null;
        return PROCESSOR.newXPathCompiler().evaluate(value, null);
    }

    // A node's place as the editor names it. Saxon records for an element,
    // a comment and an instruction the end of its opening markup: that place
    // with the round -1. An attribute or a namespace stands for its element.
    // A run of text is named by the end of the nearest opening or whole node
    // before it (the anchor: its parent, or the last element, comment or
    // instruction before it) and, as the round, the node ends between the
    // two: the anchor's own end and those of its elements below the parent.
    static TarnwickXMLMoodyPint position(NodeInfo node) {
        int kind = node.getNodeKind();
        NodeInfo parent = node.getParent();
        if ((kind == Type.ATTRIBUTE || kind == Type.NAMESPACE) && parent != null)
            return position(parent);
        if (kind != Type.TEXT || parent == null)
            return new TarnwickXMLMoodyPint(node.getLineNumber(), node.getColumnNumber(), -1);
        NodeInfo anchor = parent;
        if (node.iterateAxis(AxisInfo.PRECEDING_SIBLING).next() != null) {
            // In reverse document order, without the ancestors: the last
            // nodes inside the preceding sibling first.
            AxisIterator before = node.iterateAxis(AxisInfo.PRECEDING);
            NodeInfo n = before.next();
            while (n != null && n.getNodeKind() == Type.TEXT)
                n = before.next();
            if (n != null)
                anchor = n;
        }
        int round = 0;
        for (NodeInfo a = anchor; a != null && !a.equals(parent); a = a.getParent())
            round++;
        return new TarnwickXMLMoodyPint(anchor.getLineNumber(), anchor.getColumnNumber(), round);
    }

    // Saxon's reports into a writer. The exception that ends a run is written
    // only when nothing was reported before it: Saxon and the parser report
    // an error first and raise it afterwards.
    static final class Reports implements ErrorListener {
        private final TarnwickErrorWriter w;
        private final String url;
        private final int start;
        private boolean errorWritten;

        Reports(TarnwickErrorWriter w, String url) {
            this.w = w;
            this.url = url;
            this.start = w.toString().length();
        }

        @Override
        public void warning(TransformerException e) { add(e, 'W'); }

        @Override
        public void error(TransformerException e) { add(e, 'E'); }

        @Override
        public void fatalError(TransformerException e) { add(e, 'F'); }

        // The exception that ended a run, unless its error is written already
        // (a parser's fatal report, or Saxon's own report before it raised).
        void failed(Exception e) {
            if (errorWritten || w.toString().length() > start)
                return;
            Throwable cause = e instanceof SaxonApiException && e.getCause() != null ? e.getCause() : e;
            if (cause instanceof TransformerException)
                add((TransformerException) cause, 'F');
            else
                w.add(url, -1, -1, -1, message(cause), "", "", 'F');
        }

        void add(TransformerException e, char severity) {
            if (severity != 'W')
                errorWritten = true;
            SourceLocator locator = e.getLocator();
            String where = locator != null && locator.getSystemId() != null ? locator.getSystemId() : url;
            int line = locator != null ? locator.getLineNumber() : -1;
            int column = locator != null ? locator.getColumnNumber() : -1;
            String id = e instanceof XPathException && ((XPathException) e).getErrorCodeLocalPart() != null
                            ? ((XPathException) e).getErrorCodeLocalPart() : "";
            // An error in an attribute's expression names that attribute, so
            // the program can move it onto the attribute's value. The parser
            // nests its place in the expression inside the attribute's: then
            // the element's place is reported, and the column in the
            // expression as the offset (on its first line only, where it is
            // the offset).
            AttributeLocation attribute = locator instanceof AttributeLocation ? (AttributeLocation) locator : null;
            int offset = -1;
            if (locator instanceof XPathParser.NestedLocation) {
                XPathParser.NestedLocation nested = (XPathParser.NestedLocation) locator;
                if (nested.getContainingLocation() instanceof AttributeLocation) {
                    attribute = (AttributeLocation) nested.getContainingLocation();
                    line = attribute.getLineNumber();
                    column = attribute.getColumnNumber();
                    if (nested.getLocalLineNumber() == 0)
                        offset = nested.getColumnNumber();
                }
            }
            if (attribute != null)
                w.add(where, line, column, offset, message(e), "", id, severity,
                      attribute.getAttributeName().getDisplayName());
            else
                w.add(where, line, column, -1, message(e), "", id, severity);
        }
    }

    static String message(Throwable e) {
        String message = e.getMessage();
        return message != null ? message : e.toString();
    }
}
