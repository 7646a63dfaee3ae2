import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;

// Stands for a resource that cannot be opened: reading fails with the
// program's message.
public class TarnwickFileNotFoundInputStream extends InputStream {
    private final String message;

    public TarnwickFileNotFoundInputStream(String url, String message) {
        this.message = message;
    }

    @Override
    public int read() throws IOException {
        throw new FileNotFoundException(message);
    }
}
