import java.io.IOException;
import org.apache.xerces.impl.Constants;
import org.apache.xerces.impl.Version;
import org.apache.xerces.impl.XMLErrorReporter;
import org.apache.xerces.parsers.SAXParser;
import org.apache.xerces.parsers.XMLGrammarPreparser;
import org.apache.xerces.util.XMLGrammarPoolImpl;
import org.apache.xerces.xni.XMLResourceIdentifier;
import org.apache.xerces.xni.XNIException;
import org.apache.xerces.xni.grammars.XMLGrammarDescription;
import org.apache.xerces.xni.grammars.XMLGrammarPool;
import org.apache.xerces.xni.parser.XMLEntityResolver;
import org.apache.xerces.xni.parser.XMLInputSource;
import org.apache.xerces.xni.parser.XMLParseException;
import org.apache.xerces.impl.xs.XSDDescription;
import org.apache.xerces.xni.grammars.XMLDTDDescription;
import org.apache.xerces.impl.XMLEntityDescription;
import org.w3c.dom.ls.LSInput;
import org.xml.sax.InputSource;
import org.xml.sax.SAXException;
import org.xml.sax.SAXParseException;

// Well-formedness, DTD and XML Schema 1.0 with Xerces. A schema pool is the
// grammar pool of the schemas, loaded once and locked.
public class TarnwickXercesXMLProcessor extends TarnwickXMLProcessor {
    private static final String ENTITY_RESOLVER = "http://apache.org/xml/properties/internal/entity-resolver";
    private static final String GRAMMAR_POOL = "http://apache.org/xml/properties/internal/grammar-pool";
    private static final String ERROR_HANDLER = "http://apache.org/xml/properties/internal/error-handler";
    private static final String ERROR_REPORTER = "http://apache.org/xml/properties/internal/error-reporter";
    private static final String SECURITY_MANAGER = "http://apache.org/xml/properties/security-manager";

    @Override
    public String getNameWithVersion() {
        return "Xerces " + Version.getVersion().replaceFirst("^\\D*", "");
    }

    // Every fetch of the engine goes to the program's resolver.
    static XMLEntityResolver entityResolver(TarnwickResolver resolver) {
        return (XMLResourceIdentifier id) -> {
            String base = id.getBaseSystemId();
            String system = id.getLiteralSystemId();
            if (system == null)
                return null;
            if (id instanceof XSDDescription) {
                LSInput in = resolver.resolveResource(XSD, id.getNamespace(), id.getPublicId(), system, base);
                return new XMLInputSource(id.getPublicId(), in.getSystemId(), null,
                                          TarnwickSchemaPatterns.checked(in.getByteStream(), in.getEncoding(),
                                                                         in.getSystemId()),
                                          in.getEncoding());
            }
            String name = id instanceof XMLDTDDescription ? "[dtd]"
                        : id instanceof XMLEntityDescription ? ((XMLEntityDescription) id).getEntityName() : null;
            InputSource in = resolver.resolveEntity(name, id.getPublicId(), base, system);
            return new XMLInputSource(id.getPublicId(), in.getSystemId(), null, in.getByteStream(), in.getEncoding());
        };
    }

    // The grammar pool of the listed schemas; null when one of them did not load.
    private XMLGrammarPool loadSchemas(TarnwickXMLInputData data, TarnwickXMLSchemas schemas,
                                       TarnwickResolver resolver, TarnwickErrorWriter w) {
        XMLGrammarPoolImpl pool = new XMLGrammarPoolImpl();
        TarnwickXercesErrorHandler errorHandler = new TarnwickXercesErrorHandler(w);
        // The preparser hands its own reporter to the schema loader when it
        // parses; the loader's reporter until then is not the one it uses.
        XMLGrammarPreparser preparser = new XMLGrammarPreparser() {
            {
                errorHandler.watch(fErrorReporter);
            }
        };
        preparser.registerPreparser(XMLGrammarDescription.XML_SCHEMA, null);
        preparser.setProperty(GRAMMAR_POOL, pool);
        preparser.setEntityResolver(entityResolver(resolver));
        preparser.setErrorHandler(errorHandler);
        preparser.setFeature(Constants.XERCES_FEATURE_PREFIX + Constants.SCHEMA_FULL_CHECKING, true);
        preparser.setProperty(SECURITY_MANAGER, TarnwickLimits.xerces());
        int before = w.toString().length();
        boolean failed = false;
        int count = schemas == null ? 0 : schemas.getCount();
        for (int i = 0; i < count; i++) {
            InputSource in = schemaSource(resolver, XSD, schemas.getNamespace(i), schemas.getURL(i), data.url);
            try {
                preparser.preparseGrammar(
                    XMLGrammarDescription.XML_SCHEMA,
                    new XMLInputSource(null, in.getSystemId(), null,
                                       TarnwickSchemaPatterns.checked(in.getByteStream(), in.getEncoding(),
                                                                      in.getSystemId()),
                                       in.getEncoding()));
            } catch (XNIException | IOException e) {
                failed = true;
                if (w.toString().length() == before)
                    w.add(e, in.getSystemId());
            }
        }
        pool.lockPool();
        // A warning (an import whose schema cannot be read) leaves the pool
        // usable; the instance is validated against what loaded.
        return failed || errorHandler.errors > 0 ? null : pool;
    }

    private void parse(TarnwickXMLInputData data, boolean dtd, XMLGrammarPool pool, TarnwickResolver resolver,
                       TarnwickErrorWriter w) {
        try {
            SAXParser parser = new SAXParser(new TarnwickLimitedConfiguration());
            parser.setFeature("http://xml.org/sax/features/namespaces", true);
            parser.setFeature("http://xml.org/sax/features/validation", dtd || pool != null);
            parser.setProperty(SECURITY_MANAGER, TarnwickLimits.xerces());
            if (pool != null) {
                parser.setFeature(Constants.XERCES_FEATURE_PREFIX + Constants.SCHEMA_VALIDATION_FEATURE, true);
                parser.setProperty(GRAMMAR_POOL, pool);
            }
            parser.setProperty(ENTITY_RESOLVER, entityResolver(resolver));
            TarnwickXercesErrorHandler errorHandler = new TarnwickXercesErrorHandler(w);
            parser.setProperty(ERROR_HANDLER, errorHandler);
            errorHandler.watch((XMLErrorReporter) parser.getProperty(ERROR_REPORTER));
            parser.parse(data.toInputSource());
        } catch (XNIException | SAXException | IOException e) {
            // A fatal error is in the writer already; anything else is not.
            if (!(e instanceof XMLParseException) && !(e instanceof SAXParseException))
                w.add(e, data.url);
        } finally {
            try {
                data.stream.close();
            } catch (IOException e) {
                w.add(e, data.url);
            }
        }
    }

    @Override
    public void validateXMLDocument_NO_POOL_(TarnwickXMLInputData data, boolean dtd, TarnwickRelaxNCSchemas relaxNC,
                                             TarnwickRelaxNGSchemas relaxNG, TarnwickXMLSchemas xmlSchemas,
                                             TarnwickRedirector redirector, TarnwickResolver resolver,
                                             TarnwickErrorWriter errorWriter) {
        XMLGrammarPool pool = null;
        if (xmlSchemas != null) {
            pool = loadSchemas(data, xmlSchemas, resolver, errorWriter);
            if (pool == null) {
                closeQuietly(data);
                return;
            }
        }
        parse(data, dtd, pool, resolver, errorWriter);
    }

    @Override
    public void validateXMLDocument_POOL_(TarnwickXMLInputData data, boolean dtd, Object relaxNCPool,
                                          Object relaxNGPool, Object xmlSchemaPool, TarnwickResolver resolver,
                                          TarnwickErrorWriter errorWriter) {
        parse(data, dtd, (XMLGrammarPool) xmlSchemaPool, resolver, errorWriter);
    }

    @Override
    public Object openXMLSchemaPool_POOL_(TarnwickXMLInputData data, TarnwickXMLSchemas schemas,
                                          TarnwickRedirector redirector, TarnwickResolver resolver,
                                          TarnwickErrorWriter errorWriter) {
        try {
            return loadSchemas(data, schemas, resolver, errorWriter);
        } finally {
            closeQuietly(data);
        }
    }

    static void closeQuietly(TarnwickXMLInputData data) {
        try {
            data.stream.close();
        } catch (IOException e) {
            // Nothing was read that the close could lose.
        }
    }
}
