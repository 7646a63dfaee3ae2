import java.io.IOException;
import java.io.InputStream;
import java.util.Objects;

// A program stream read from Java. The handle names a table entry of the
// program; close gives the entry back.
// The program is asked for a block at a time: parsers read in requests of a
// few kilobytes or single bytes, and each call into the program costs a JNI
// transition and a system call of its file, which for a large document came
// to tens of thousands of calls.
public class TarnwickInputStream extends InputStream {
    private static final int BLOCK = 65536;

    private final long handle;
    private final String url;
    private boolean closed;
    // Bytes read from the program and not yet handed out: block[next, end).
    private byte[] block;
    private int next;
    private int end;

    public TarnwickInputStream(long handle, String url) {
        this.handle = handle;
        this.url = url;
    }

    private static native void TarnwickInputStream_close(long handle);
    private static native int TarnwickInputStream_read_N_bytes(long handle, byte[] b, int off, int len);

    private IOException failed() {
        return new IOException("Cannot read " + url);
    }

    private int readProgram(byte[] b, int off, int len) throws IOException {
        int r = TarnwickInputStream_read_N_bytes(handle, b, off, len);
        if (r == -2)
            throw failed();
        return r;
    }

    // Whether the block holds a byte, asking the program for more when empty.
    private boolean fill() throws IOException {
        if (next < end)
            return true;
        if (block == null)
            block = new byte[BLOCK];
        int r = readProgram(block, 0, BLOCK);
        next = 0;
        end = Math.max(r, 0);
        return end > 0;
    }

    @Override
    public int read() throws IOException {
        if (closed)
            throw new IOException("Stream closed");
        return fill() ? block[next++] & 0xFF : -1;
    }

    @Override
    public int read(byte[] b, int off, int len) throws IOException {
        Objects.checkFromIndexSize(off, len, b.length);
        if (closed)
            throw new IOException("Stream closed");
        if (len == 0)
            return 0;
        // A request as large as a block goes straight to the program once
        // the block is empty.
        if (next == end && len >= BLOCK)
            return readProgram(b, off, len);
        if (!fill())
            return -1;
        int n = Math.min(len, end - next);
        System.arraycopy(block, next, b, off, n);
        next += n;
        return n;
    }

    @Override
    public int available() throws IOException {
        if (closed)
            throw new IOException("Stream closed");
        return end - next;
    }

    @Override
    public void close() {
        if (closed)
            return;
        closed = true;
        block = null;
        TarnwickInputStream_close(handle);
    }
}
