import javax.xml.XMLConstants;
import javax.xml.parsers.SAXParserFactory;
import org.apache.xerces.util.SecurityManager;
import org.xml.sax.SAXNotRecognizedException;
import org.xml.sax.SAXNotSupportedException;
import org.xml.sax.XMLReader;

// The limits every parser of the Java engines works under, so that a
// document whose entities expand without end ("billion laughs") or to a
// huge text (one large entity referenced thousands of times) ends in a
// fatal error naming the limit instead of a run that never ends or a heap
// that gives out.
final class TarnwickLimits {
    // Entity references a document may expand in all: the limit of
    // Xerces's own secure processing, which Saxon's parsers apply.
    static final int ENTITY_EXPANSIONS = 100000;
    // Characters the internal entities of a document may expand to in all:
    // the largest text node libxml2 builds without its "huge" option, so
    // that a document one engine refuses for its entities every engine does.
    static final int ENTITY_TEXT = 10000000;

    static {
        // Xerces's factories (Saxon's, Jing's, Trang's parsers) make their
        // parsers with the configuration that caps the expanded text.
        System.setProperty("org.apache.xerces.xni.parser.XMLParserConfiguration",
                           TarnwickLimitedConfiguration.class.getName());
        // And the JDK's own parser, should any engine reach it (its other
        // limits are tighter than these already).
        System.setProperty("jdk.xml.totalEntitySizeLimit", Integer.toString(ENTITY_TEXT));
    }

    private TarnwickLimits() {}

    // JAXP's secure processing: the expansion limit in every parser, the
    // total size of expanded entities too in the JDK's own.
    static void limit(SAXParserFactory factory) {
        try {
            factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
        } catch (Exception e) {
            throw new IllegalStateException("The XML parser cannot limit entity expansion", e);
        }
    }

    // The program's expansion limit in a reader of either parser: Xerces
    // takes it as its security manager, the JDK's parser as its property.
    static void limit(XMLReader reader) {
        set(reader, "http://apache.org/xml/properties/security-manager", xerces());
        set(reader, "http://www.oracle.com/xml/jaxp/properties/entityExpansionLimit",
            Integer.toString(ENTITY_EXPANSIONS));
        set(reader, "http://www.oracle.com/xml/jaxp/properties/totalEntitySizeLimit", Integer.toString(ENTITY_TEXT));
    }

    private static void set(XMLReader reader, String property, Object value) {
        try {
            reader.setProperty(property, value);
        } catch (SAXNotRecognizedException | SAXNotSupportedException e) {
            // The other parser's property: secure processing still limits.
        }
    }

    // Xerces's own form of the expansion limit. Its limit on maxOccurs is
    // lifted: a schema's verdict does not depend on the size of its counts.
    static SecurityManager xerces() {
        SecurityManager manager = new SecurityManager();
        manager.setEntityExpansionLimit(ENTITY_EXPANSIONS);
        manager.setMaxOccurNodeLimit(Integer.MAX_VALUE);
        return manager;
    }
}
