import java.io.IOException;
import java.util.Locale;
import java.util.MissingResourceException;
import org.apache.xerces.impl.XMLEntityManager;
import org.apache.xerces.impl.XMLErrorReporter;
import org.apache.xerces.parsers.XIncludeAwareParserConfiguration;
import org.apache.xerces.util.MessageFormatter;
import org.apache.xerces.xni.XNIException;
import org.apache.xerces.xni.parser.XMLComponentManager;
import org.apache.xerces.xni.parser.XMLConfigurationException;

// Xerces's own parser configuration with a cap on the text that internal
// entities expand to in all. Xerces limits the number of expansions only, so
// one large entity referenced a few thousand times (a small file whose text
// grows to gigabytes) is expanded in full: a validation runs for seconds and
// a tree grows until the heap gives out. Every Xerces parser of the Java
// engines is made with this configuration (TarnwickLimits names it to
// Xerces's factory), and the count limit stays as it was.
public class TarnwickLimitedConfiguration extends XIncludeAwareParserConfiguration {
    static final String DOMAIN = "http://tarnwick.example/xml/limits";
    private static final String ENTITY_MANAGER = "http://apache.org/xml/properties/internal/entity-manager";

    public TarnwickLimitedConfiguration() {
        super();
        // The entity manager is made by the constructor above; ours takes
        // its place in the table the components read at every reset.
        fCommonComponents.remove(fEntityManager);
        fEntityManager = new LimitedEntityManager();
        fProperties.put(ENTITY_MANAGER, fEntityManager);
        addCommonComponent(fEntityManager);
        fErrorReporter.setDocumentLocator(fEntityManager.getEntityScanner());
    }

    private static final class LimitedEntityManager extends XMLEntityManager {
        private long expanded;

        @Override
        public void reset(XMLComponentManager manager) throws XMLConfigurationException {
            super.reset(manager);
            expanded = 0;
            if (fErrorReporter != null && fErrorReporter.getMessageFormatter(DOMAIN) == null)
                fErrorReporter.putMessageFormatter(DOMAIN, new Messages());
        }

        // Each expansion of an internal entity adds its replacement text,
        // nested ones their own, as the JDK's own parser counts.
        @Override
        public void startEntity(String name, boolean literal) throws IOException, XNIException {
            Object entity = fEntities.get(name);
            if (entity instanceof XMLEntityManager.InternalEntity) {
                String text = ((XMLEntityManager.InternalEntity) entity).text;
                expanded += text == null ? 0 : text.length();
                if (expanded > TarnwickLimits.ENTITY_TEXT)
                    fErrorReporter.reportError(DOMAIN, "EntityTextLimitExceeded",
                                               new Object[] {name, TarnwickLimits.ENTITY_TEXT},
                                               XMLErrorReporter.SEVERITY_FATAL_ERROR);
            }
            super.startEntity(name, literal);
        }
    }

    private static final class Messages implements MessageFormatter {
        @Override
        public String formatMessage(Locale locale, String key, Object[] arguments) throws MissingResourceException {
            return String.format(Locale.ROOT,
                                 "The entities of the document expand to more than %,d characters; the expansion "
                                     + "of \"%s\" was refused.",
                                 arguments[1], arguments[0]);
        }
    }
}
