import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;

// Stands for a resource that cannot be opened or a reference that is no
// valid URL: reading fails with the program's message, as the exception a
// Java reader expects of either.
public class TarnwickFailingInputStream extends InputStream {
    private final String message;
    private final boolean malformedURL;

    public TarnwickFailingInputStream(String url, String message, boolean malformedURL) {
        this.message = message;
        this.malformedURL = malformedURL;
    }

    @Override
    public int read() throws IOException {
        throw malformedURL ? new MalformedURLException(message) : new FileNotFoundException(message);
    }
}
