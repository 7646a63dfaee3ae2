// One place of a trace: a line and column in the document at a URL.
public class TarnwickXSLTTraceListLocationWithURL {
    private final int line;
    private final int linepos;
    private final String url;

    public TarnwickXSLTTraceListLocationWithURL(int line, int linepos, String url) {
        this.line = line;
        this.linepos = linepos;
        this.url = url;
    }

    public int getLine() { return line; }
    public int getLinepos() { return linepos; }
    public String getURL() { return url; }
}
