import com.thaiopensource.util.PropertyMap;
import com.thaiopensource.util.PropertyMapBuilder;
import com.thaiopensource.validate.IncorrectSchemaException;
import com.thaiopensource.validate.Schema;
import com.thaiopensource.validate.SchemaReader;
import com.thaiopensource.validate.ValidateProperty;
import com.thaiopensource.validate.Validator;
import com.thaiopensource.validate.rng.CompactSchemaReader;
import com.thaiopensource.validate.rng.SAXSchemaReader;
import java.io.IOException;
import javax.xml.parsers.SAXParserFactory;
import org.xml.sax.InputSource;
import org.xml.sax.SAXException;
import org.xml.sax.SAXParseException;
import org.xml.sax.XMLReader;

// RELAX NG in XML and compact syntax with Jing. A schema pool is the loaded
// schema.
public class TarnwickJingXMLProcessor extends TarnwickXMLProcessor {
    @Override
    public String getNameWithVersion() {
        return TarnwickEngineVersion.nameWithVersion("Jing", SchemaReader.class,
                                                     "/com/thaiopensource/relaxng/util/resources/Version.properties");
    }

    private static PropertyMap properties(TarnwickResolver resolver, TarnwickErrorWriter w) {
        PropertyMapBuilder b = new PropertyMapBuilder();
        ValidateProperty.ERROR_HANDLER.put(b, w);
        ValidateProperty.ENTITY_RESOLVER.put(b, resolver);
        ValidateProperty.URI_RESOLVER.put(b, resolver);
        // The schema documents are parsed under the same limits as the
        // instance.
        ValidateProperty.XML_READER_CREATOR.put(b, TarnwickJingXMLProcessor::limitedReader);
        return b.toPropertyMap();
    }

    private static XMLReader limitedReader() throws SAXException {
        try {
            SAXParserFactory factory = SAXParserFactory.newInstance();
            factory.setNamespaceAware(true);
            TarnwickLimits.limit(factory);
            XMLReader reader = factory.newSAXParser().getXMLReader();
            TarnwickLimits.limit(reader);
            return reader;
        } catch (javax.xml.parsers.ParserConfigurationException e) {
            throw new SAXException(e);
        }
    }

    private static Schema load(boolean compact, TarnwickXMLInputData data, String namespace, String url,
                               TarnwickResolver resolver, TarnwickErrorWriter w) {
        InputSource in = schemaSource(resolver, RNG, namespace, url, data.url);
        SchemaReader reader = compact ? CompactSchemaReader.getInstance() : SAXSchemaReader.getInstance();
        int before = w.toString().length();
        try {
            return reader.createSchema(in, properties(resolver, w));
        } catch (IncorrectSchemaException e) {
            // Its errors went to the writer.
        } catch (SAXException | IOException e) {
            if (w.toString().length() == before && !(e instanceof SAXParseException))
                w.add(e, in.getSystemId());
        }
        return null;
    }

    private static void parse(TarnwickXMLInputData data, Schema schema, TarnwickResolver resolver,
                              TarnwickErrorWriter w) {
        try {
            XMLReader reader = limitedReader();
            reader.setErrorHandler(w);
            reader.setEntityResolver(resolver);
            if (schema != null) {
                Validator validator = schema.createValidator(properties(resolver, w));
                reader.setContentHandler(validator.getContentHandler());
                if (validator.getDTDHandler() != null)
                    reader.setDTDHandler(validator.getDTDHandler());
            }
            reader.parse(data.toInputSource());
        } catch (SAXParseException e) {
            // Reported through the error handler.
        } catch (SAXException | IOException e) {
            w.add(e, data.url);
        } finally {
            TarnwickXercesXMLProcessor.closeQuietly(data);
        }
    }

    // Compact is the syntax of the list's one schema; no list counts as none.
    private static Schema open(boolean compact, TarnwickXMLInputData data, TarnwickSchemaList schemas,
                               TarnwickResolver resolver, TarnwickErrorWriter w) {
        if (schemas == null || schemas.getCount() != 1) {
            w.add(data.url, -1, -1, -1, "Jing validates against exactly one schema", "", "", 'F');
            return null;
        }
        return load(compact, data, schemas.getNamespace(0), schemas.getURL(0), resolver, w);
    }

    private static Object openPool(boolean compact, TarnwickXMLInputData data, TarnwickSchemaList schemas,
                                   TarnwickResolver resolver, TarnwickErrorWriter w) {
        try {
            return open(compact, data, schemas, resolver, w);
        } finally {
            TarnwickXercesXMLProcessor.closeQuietly(data);
        }
    }

    @Override
    public void validateXMLDocument_NO_POOL_(TarnwickXMLInputData data, boolean dtd, TarnwickRelaxNCSchemas relaxNC,
                                             TarnwickRelaxNGSchemas relaxNG, TarnwickXMLSchemas xmlSchemas,
                                             TarnwickRedirector redirector, TarnwickResolver resolver,
                                             TarnwickErrorWriter errorWriter) {
        Schema schema = null;
        if (relaxNC != null || relaxNG != null) {
            schema = open(relaxNC != null, data, relaxNC != null ? relaxNC : relaxNG, resolver, errorWriter);
            if (schema == null) {
                TarnwickXercesXMLProcessor.closeQuietly(data);
                return;
            }
        }
        parse(data, schema, resolver, errorWriter);
    }

    @Override
    public void validateXMLDocument_POOL_(TarnwickXMLInputData data, boolean dtd, Object relaxNCPool,
                                          Object relaxNGPool, Object xmlSchemaPool, TarnwickResolver resolver,
                                          TarnwickErrorWriter errorWriter) {
        parse(data, (Schema) (relaxNCPool != null ? relaxNCPool : relaxNGPool), resolver, errorWriter);
    }

    @Override
    public Object openRelaxNCSchemaPool_POOL_(TarnwickXMLInputData data, TarnwickRelaxNCSchemas schemas,
                                              TarnwickRedirector redirector, TarnwickResolver resolver,
                                              TarnwickErrorWriter errorWriter) {
        return openPool(true, data, schemas, resolver, errorWriter);
    }

    @Override
    public Object openRelaxNGSchemaPool_POOL_(TarnwickXMLInputData data, TarnwickRelaxNGSchemas schemas,
                                              TarnwickRedirector redirector, TarnwickResolver resolver,
                                              TarnwickErrorWriter errorWriter) {
        return openPool(false, data, schemas, resolver, errorWriter);
    }
}
