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
import java.io.InputStream;
import java.util.Properties;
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
        String version = "";
        try (InputStream in = SchemaReader.class.getResourceAsStream(
                 "/com/thaiopensource/relaxng/util/resources/Version.properties")) {
            Properties p = new Properties();
            p.load(in);
            version = p.getProperty("version", "");
        } catch (IOException | NullPointerException e) {
            // No version resource: the name stands alone.
        }
        if (version.matches("\\d{8}"))
            version = version.substring(0, 4) + "." + version.substring(4);
        return version.isEmpty() ? "Jing" : "Jing " + version;
    }

    private static PropertyMap properties(TarnwickResolver resolver, TarnwickErrorWriter w) {
        PropertyMapBuilder b = new PropertyMapBuilder();
        ValidateProperty.ERROR_HANDLER.put(b, w);
        ValidateProperty.ENTITY_RESOLVER.put(b, resolver);
        ValidateProperty.URI_RESOLVER.put(b, resolver);
        return b.toPropertyMap();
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
            SAXParserFactory factory = SAXParserFactory.newInstance();
            factory.setNamespaceAware(true);
            XMLReader reader = factory.newSAXParser().getXMLReader();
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
        } catch (SAXException | IOException | javax.xml.parsers.ParserConfigurationException e) {
            w.add(e, data.url);
        } finally {
            TarnwickXercesXMLProcessor.closeQuietly(data);
        }
    }

    private static Schema open(boolean compact, TarnwickXMLInputData data, int count, java.util.function.IntFunction<String> ns,
                               java.util.function.IntFunction<String> url, TarnwickResolver resolver,
                               TarnwickErrorWriter w) {
        if (count != 1) {
            w.add(data.url, -1, -1, -1, "Jing validates against exactly one schema", "", "", 'F');
            return null;
        }
        return load(compact, data, ns.apply(0), url.apply(0), resolver, w);
    }

    @Override
    public void validateXMLDocument_NO_POOL_(TarnwickXMLInputData data, boolean dtd, TarnwickRelaxNCSchemas relaxNC,
                                             TarnwickRelaxNGSchemas relaxNG, TarnwickXMLSchemas xmlSchemas,
                                             TarnwickRedirector redirector, TarnwickResolver resolver,
                                             TarnwickErrorWriter errorWriter) {
        Schema schema = null;
        if (relaxNC != null)
            schema = open(true, data, relaxNC.getCount(), relaxNC::getNamespace, relaxNC::getURL, resolver, errorWriter);
        else if (relaxNG != null)
            schema = open(false, data, relaxNG.getCount(), relaxNG::getNamespace, relaxNG::getURL, resolver, errorWriter);
        if ((relaxNC != null || relaxNG != null) && schema == null) {
            TarnwickXercesXMLProcessor.closeQuietly(data);
            return;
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
        try {
            return open(true, data, schemas == null ? 0 : schemas.getCount(), schemas::getNamespace, schemas::getURL,
                        resolver, errorWriter);
        } finally {
            TarnwickXercesXMLProcessor.closeQuietly(data);
        }
    }

    @Override
    public Object openRelaxNGSchemaPool_POOL_(TarnwickXMLInputData data, TarnwickRelaxNGSchemas schemas,
                                              TarnwickRedirector redirector, TarnwickResolver resolver,
                                              TarnwickErrorWriter errorWriter) {
        try {
            return open(false, data, schemas == null ? 0 : schemas.getCount(), schemas::getNamespace, schemas::getURL,
                        resolver, errorWriter);
        } finally {
            TarnwickXercesXMLProcessor.closeQuietly(data);
        }
    }
}
