import java.io.IOException;
import java.io.OutputStream;
import java.util.Objects;

// A program output stream written from Java; close gives the program's table
// entry back.
public class TarnwickOutputStream extends OutputStream {
    private final long handle;
    private boolean closed;

    public TarnwickOutputStream(long handle) {
        this.handle = handle;
    }

    private static native void TarnwickOutputStream_close(long handle) throws IOException;
    private static native void TarnwickOutputStream_write_0(long handle, int data) throws IOException;
    private static native void TarnwickOutputStream_write_1(long handle, byte[] b, int off, int len) throws IOException;

    @Override
    public void write(int b) throws IOException {
        TarnwickOutputStream_write_0(handle, b);
    }

    @Override
    public void write(byte[] b, int off, int len) throws IOException {
        Objects.checkFromIndexSize(off, len, b.length);
        TarnwickOutputStream_write_1(handle, b, off, len);
    }

    @Override
    public void close() throws IOException {
        if (closed)
            return;
        closed = true;
        TarnwickOutputStream_close(handle);
    }
}
