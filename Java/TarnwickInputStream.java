import java.io.IOException;
import java.io.InputStream;
import java.util.Objects;

// A program stream read from Java. The handle names a table entry of the
// program; close gives the entry back.
public class TarnwickInputStream extends InputStream {
    private final long handle;
    private final String url;
    private boolean closed;

    public TarnwickInputStream(long handle, String url) {
        this.handle = handle;
        this.url = url;
    }

    private static native void TarnwickInputStream_close(long handle);
    private static native int TarnwickInputStream_read_1_byte(long handle);
    private static native int TarnwickInputStream_read_N_bytes(long handle, byte[] b, int off, int len);

    private IOException failed() {
        return new IOException("Cannot read " + url);
    }

    @Override
    public int read() throws IOException {
        if (closed)
            throw new IOException("Stream closed");
        int r = TarnwickInputStream_read_1_byte(handle);
        if (r == -2)
            throw failed();
        return r;
    }

    @Override
    public int read(byte[] b, int off, int len) throws IOException {
        Objects.checkFromIndexSize(off, len, b.length);
        if (closed)
            throw new IOException("Stream closed");
        if (len == 0)
            return 0;
        int r = TarnwickInputStream_read_N_bytes(handle, b, off, len);
        if (r == -2)
            throw failed();
        return r;
    }

    @Override
    public void close() {
        if (closed)
            return;
        closed = true;
        TarnwickInputStream_close(handle);
    }
}
