import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;

// Stands for a reference that is no valid URL: reading fails with the
// program's message.
public class TarnwickMalformedURLInputStream extends InputStream {
    private final String message;

    public TarnwickMalformedURLInputStream(String url, String message) {
        this.message = message;
    }

    @Override
    public int read() throws IOException {
        throw new MalformedURLException(message);
    }
}
