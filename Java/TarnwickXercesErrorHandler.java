import java.util.Locale;
import java.util.MissingResourceException;
import org.apache.xerces.impl.XMLErrorReporter;
import org.apache.xerces.impl.msg.XMLMessageFormatter;
import org.apache.xerces.impl.xs.XSMessageFormatter;
import org.apache.xerces.util.MessageFormatter;
import org.apache.xerces.xni.XNIException;
import org.apache.xerces.xni.parser.XMLErrorHandler;
import org.apache.xerces.xni.parser.XMLParseException;

// Writes what Xerces reports with its message key as the reason ID and the
// message's arguments as the reason parameters, which is what the program
// picks an error's improver by and what the improver reads the offending
// name or value from. Xerces hands the handler the key but not the
// arguments: only the message formatter of the key's domain sees those, so
// the handler wraps the reporter's formatters and keeps the arguments of
// the message formatted last, which is the one reported next.
final class TarnwickXercesErrorHandler implements XMLErrorHandler {
    // The domains of the parser, the namespace binder, the DTD validator and
    // the XML Schema loader and validator.
    private static final String[] DOMAINS = {XMLMessageFormatter.XML_DOMAIN, XMLMessageFormatter.XMLNS_DOMAIN,
                                             XSMessageFormatter.SCHEMA_DOMAIN};
    private static final String[] NO_PARAMETERS = {};

    private final TarnwickErrorWriter writer;
    // Errors and fatal errors reported: warnings decide nothing.
    int errors;
    private String formattedKey;
    private Object[] formattedArguments;

    TarnwickXercesErrorHandler(TarnwickErrorWriter writer) { this.writer = writer; }

    private final class ArgumentsKeeper implements MessageFormatter {
        private final MessageFormatter formatter;

        ArgumentsKeeper(MessageFormatter formatter) { this.formatter = formatter; }

        @Override
        public String formatMessage(Locale locale, String key, Object[] arguments) throws MissingResourceException {
            formattedKey = key;
            formattedArguments = arguments;
            return formatter.formatMessage(locale, key, arguments);
        }
    }

    // Call once the engine has made its error reporter. The XML Schema
    // formatter is put in ahead of the engine, which adds its own only where
    // none is registered.
    void watch(XMLErrorReporter reporter) {
        for (String domain : DOMAINS) {
            MessageFormatter formatter = reporter.getMessageFormatter(domain);
            if (formatter == null && domain.equals(XSMessageFormatter.SCHEMA_DOMAIN))
                formatter = new XSMessageFormatter();
            if (formatter != null && !(formatter instanceof ArgumentsKeeper))
                reporter.putMessageFormatter(domain, new ArgumentsKeeper(formatter));
        }
    }

    private String[] parametersOf(String key) {
        if (key == null || !key.equals(formattedKey) || formattedArguments == null)
            return NO_PARAMETERS;
        String[] parameters = new String[formattedArguments.length];
        for (int i = 0; i < parameters.length; i++)
            parameters[i] = formattedArguments[i] == null ? "" : String.valueOf(formattedArguments[i]);
        return parameters;
    }

    private void add(String key, XMLParseException e, char severity) {
        String[] parameters = parametersOf(key);
        formattedKey = null;
        formattedArguments = null;
        String message = e.getMessage();
        String url = e.getExpandedSystemId();
        writer.add(url != null ? url : "", e.getLineNumber(), e.getColumnNumber(), -1,
                   message != null ? message : e.toString(), "", key != null ? key : "", severity, parameters);
    }

    @Override
    public void warning(String domain, String key, XMLParseException e) {
        add(key, e, 'W');
    }

    @Override
    public void error(String domain, String key, XMLParseException e) {
        errors++;
        add(key, e, 'E');
    }

    @Override
    public void fatalError(String domain, String key, XMLParseException e) throws XNIException {
        errors++;
        add(key, e, 'F');
        throw e;
    }
}
