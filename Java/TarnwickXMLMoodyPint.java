// The position of a node in its document: line and column as the tree
// records them, and a round that tells apart nodes sharing that position
// (the attributes of one element, an element and its first text).
public class TarnwickXMLMoodyPint {
    private final int line;
    private final int linepos;
    private final int round;

    public TarnwickXMLMoodyPint(int line, int linepos, int round) {
        this.line = line;
        this.linepos = linepos;
        this.round = round;
    }

    public int getLine() { return line; }
    public int getLinepos() { return linepos; }
    public int getRound() { return round; }
}
