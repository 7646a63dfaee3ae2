// The position of a node in its document as the editor reads it: the end of
// a node's opening markup with the round -1, or for a run of text the end of
// the markup before it and the count of node ends between (TarnwickSaxon.position).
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
