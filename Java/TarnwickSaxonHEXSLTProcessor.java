import java.io.BufferedOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.HashMap;
import java.util.Map;
import javax.xml.transform.Result;
import javax.xml.transform.stream.StreamResult;
import net.sf.saxon.Controller;
import net.sf.saxon.expr.XPathContext;
import net.sf.saxon.lib.Logger;
import net.sf.saxon.lib.OutputURIResolver;
import net.sf.saxon.lib.TraceListener;
import net.sf.saxon.om.Item;
import net.sf.saxon.om.NodeInfo;
import net.sf.saxon.s9api.QName;
import net.sf.saxon.s9api.SaxonApiException;
import net.sf.saxon.s9api.Serializer;
import net.sf.saxon.s9api.XdmItem;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XdmValue;
import net.sf.saxon.s9api.XsltCompiler;
import net.sf.saxon.s9api.XsltExecutable;
import net.sf.saxon.s9api.Xslt30Transformer;
import net.sf.saxon.trace.InstructionInfo;
import net.sf.saxon.trans.XPathException;

// XSLT with Saxon-HE. The stylesheet is compiled for each run; the output is
// serialized as the stylesheet's xsl:output asks into the program's stream.
// Errors and warnings go to one writer, xsl:message to the other. No result
// document is written anywhere but through the program: a validation drops
// them, a transformation refuses every one but the principal result.
public class TarnwickSaxonHEXSLTProcessor {
    public String getNameWithVersion() { return TarnwickSaxon.nameWithVersion(); }

    public boolean transform(TarnwickXMLInputData stylesheet, TarnwickNamespaceContext namespaces,
                             TarnwickXSLTParameters parameters, XdmItem source, OutputStream output,
                             TarnwickXSLTTraceList traceList, TarnwickResolver resolver,
                             boolean resultDocumentResolver, TarnwickErrorWriter errors, TarnwickErrorWriter messages) {
        TarnwickSaxon.Reports reports = new TarnwickSaxon.Reports(errors, stylesheet.url);
        PositionStream out = new PositionStream(output);
        try {
            XsltCompiler compiler = TarnwickSaxon.PROCESSOR.newXsltCompiler();
            compiler.setErrorListener(reports);
            compiler.setURIResolver(resolver);
            compiler.setCompileWithTracing(traceList != null);
            XsltExecutable executable;
            try {
                executable = compiler.compile(TarnwickSaxon.source(stylesheet, resolver, errors));
            } finally {
                TarnwickSaxon.closeQuietly(stylesheet);
            }
            Xslt30Transformer transformer = executable.load30();
            transformer.setErrorListener(reports);
            transformer.setURIResolver(resolver);
            transformer.setMessageListener((content, code, terminate, locator) -> messages.add(
                locator != null ? locator.getSystemId() : stylesheet.url, locator != null ? locator.getLineNumber() : -1,
                locator != null ? locator.getColumnNumber() : -1, -1, content.getStringValue(), "",
                code != null ? code.getLocalName() : "", terminate ? 'T' : 'M'));
            transformer.getUnderlyingController().setOutputURIResolver(
                new ResultDocuments(resultDocumentResolver));
            if (resolver != null)
                transformer.getUnderlyingController().setUnparsedTextURIResolver(
                    TarnwickSaxon.unparsedText(resolver, stylesheet.url));
            if (traceList != null)
                transformer.setTraceListener(new Tracer(traceList, out));
            Map<QName, XdmValue> values = new HashMap<>();
            int count = parameters == null ? 0 : parameters.getCount();
            for (int i = 0; i < count; i++) {
                XdmValue value = TarnwickSaxon.parameterValue(parameters, i);
                if (value != null)
                    values.put(TarnwickSaxon.parameterName(parameters, i), value);
            }
            transformer.setStylesheetParameters(values);
            Serializer serializer = transformer.newSerializer(out);
            if (source != null) {
                transformer.setGlobalContextItem(source);
                transformer.applyTemplates(source, serializer);
            } else {
                transformer.callTemplate(null, serializer);
            }
            out.flush();
            return true;
        } catch (SaxonApiException | IOException | org.xml.sax.SAXException e) {
            reports.failed(e);
            return false;
        } catch (StackOverflowError e) {
            reports.failed(new IllegalStateException("The stylesheet nests too deeply: the Java stack overflowed", e));
            return false;
        } finally {
            try {
                out.close();
            } catch (IOException e) {
                reports.failed(e);
            }
        }
    }

    // Where xsl:result-document writes: nowhere in a validation; in a
    // transformation the principal result only (Saxon writes that itself),
    // and any other href is refused so that a stylesheet cannot write files
    // behind the program.
    private static final class ResultDocuments implements OutputURIResolver {
        private final boolean transformation;

        ResultDocuments(boolean transformation) {
            this.transformation = transformation;
        }

        @Override
        public OutputURIResolver newInstance() { return this; }

        @Override
        public Result resolve(String href, String base) throws XPathException {
            if (transformation)
                throw new XPathException("xsl:result-document cannot write \"" + href
                                         + "\": results other than the principal one are not written",
                                         "XTDE1490");
            return new StreamResult(OutputStream.nullOutputStream());
        }

        @Override
        public void close(Result result) {}
    }

    // The output with the line and column (from 1, in characters) that the
    // next byte takes; bytes go on to the program in large blocks.
    private static final class PositionStream extends BufferedOutputStream {
        int line = 1;
        int linepos = 1;

        PositionStream(OutputStream out) {
            super(out, 65536);
        }

        @Override
        public synchronized void write(int b) throws IOException {
            count(b);
            super.write(b);
        }

        @Override
        public synchronized void write(byte[] b, int off, int len) throws IOException {
            for (int i = off; i < off + len; i++)
                count(b[i]);
            super.write(b, off, len);
        }

        // UTF-8 continuation bytes take no column of their own.
        private void count(int b) {
            if (b == '\n') {
                line++;
                linepos = 1;
            } else if ((b & 0xC0) != 0x80) {
                linepos++;
            }
        }
    }

    // Records each instruction that runs with the output position reached
    // when it starts. Saxon's serializer holds output back, so a position may
    // lag behind the instruction that wrote there.
    private static final class Tracer implements TraceListener {
        private final TarnwickXSLTTraceList list;
        private final PositionStream out;
        private Item current;

        Tracer(TarnwickXSLTTraceList list, PositionStream out) {
            this.list = list;
            this.out = out;
        }

        @Override public void setOutputDestination(Logger logger) {}
        @Override public void open(Controller controller) {}
        @Override public void close() {}
        @Override public void leave(InstructionInfo instruction) {}
        @Override public void startCurrentItem(Item item) { current = item; }
        @Override public void endCurrentItem(Item item) {}

        @Override
        public void enter(InstructionInfo instruction, XPathContext context) {
            if (instruction.getLineNumber() <= 0)
                return;
            NodeInfo node = current instanceof NodeInfo ? (NodeInfo) current : null;
            list.insertAtEnd(instruction.getLineNumber(), instruction.getColumnNumber(), instruction.getSystemId(),
                             node != null ? node.getLineNumber() : -1, node != null ? node.getColumnNumber() : -1,
                             node != null ? node.getSystemId() : "", out.line, out.linepos);
        }
    }
}
