import net.sf.saxon.dom.NodeOverNodeInfo;
import net.sf.saxon.s9api.SaxonApiException;
import net.sf.saxon.s9api.XPathCompiler;
import net.sf.saxon.s9api.XPathSelector;
import net.sf.saxon.s9api.XdmEmptySequence;
import net.sf.saxon.s9api.XdmItem;
import net.sf.saxon.s9api.XdmNode;
import net.sf.saxon.s9api.XdmValue;
import org.w3c.dom.Document;

// XPath over Saxon trees in the language version the caller names ("1.0",
// "2.0", "3.1"); parameters are variables of the expression. Everything that
// goes wrong goes into the error writer, and the result is then null.
public class TarnwickSaxonHEXPathProcessor {
    public String getNameWithVersion() { return TarnwickSaxon.nameWithVersion(); }

    // Over a DOM document: one that this host made stands for its own Saxon
    // tree, any other is wrapped.
    public TarnwickXPathList evaluate(String version, String expression, Document context,
                                      TarnwickNamespaceContext namespaces, TarnwickXSLTParameters parameters,
                                      TarnwickResolver resolver, TarnwickErrorWriter errorWriter) {
        XdmItem item = null;
        if (context instanceof NodeOverNodeInfo)
            item = new XdmNode(((NodeOverNodeInfo) context).getUnderlyingNodeInfo());
        else if (context != null)
            item = TarnwickSaxon.PROCESSOR.newDocumentBuilder().wrap(context);
        return evaluate(version, expression, item, namespaces, parameters, resolver, errorWriter);
    }

    public TarnwickXPathList evaluate(String version, String expression, XdmItem context,
                                      TarnwickNamespaceContext namespaces, TarnwickXSLTParameters parameters,
                                      TarnwickResolver resolver, TarnwickErrorWriter errorWriter) {
        TarnwickSaxon.Reports reports = new TarnwickSaxon.Reports(errorWriter, "");
        try {
            XPathCompiler compiler = TarnwickSaxon.PROCESSOR.newXPathCompiler();
            compiler.setLanguageVersion(version);
            if (context instanceof XdmNode && ((XdmNode) context).getBaseURI() != null)
                compiler.setBaseURI(((XdmNode) context).getBaseURI());
            TarnwickSaxon.declare(compiler, namespaces);
            int count = parameters == null ? 0 : parameters.getCount();
            for (int i = 0; i < count; i++)
                compiler.declareVariable(TarnwickSaxon.parameterName(parameters, i));
            XPathSelector selector = compiler.compile(expression).load();
            selector.setURIResolver(resolver);
            if (resolver != null)
                selector.getUnderlyingXPathContext().setUnparsedTextURIResolver(TarnwickSaxon.unparsedText(
                    resolver, context instanceof XdmNode && ((XdmNode) context).getBaseURI() != null
                                  ? ((XdmNode) context).getBaseURI().toString() : ""));
            for (int i = 0; i < count; i++) {
                XdmValue value = TarnwickSaxon.parameterValue(parameters, i);
                selector.setVariable(TarnwickSaxon.parameterName(parameters, i),
                                     value != null ? value : XdmEmptySequence.getInstance());
            }
            if (context != null)
                selector.setContextItem(context);
            return new TarnwickXPathList(selector.evaluate(), context == null ? null : context.getUnderlyingValue());
        } catch (SaxonApiException | IllegalArgumentException e) {
            reports.failed(e);
            return null;
        } catch (StackOverflowError e) {
            reports.failed(new IllegalStateException("The expression nests too deeply", e));
            return null;
        }
    }
}
