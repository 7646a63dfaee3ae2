import java.util.ArrayList;

// Which stylesheet instruction, on which current item, wrote output at which
// position. Entries come in output order; find answers the instruction of the
// last entry at or before an output position.
public class TarnwickXSLTTraceList {
    private static final class Entry {
        final TarnwickXSLTTraceListLocationWithURL instruction;
        final TarnwickXSLTTraceListLocationWithURL currentItem;
        final int outputLine;
        final int outputLinepos;

        Entry(TarnwickXSLTTraceListLocationWithURL instruction, TarnwickXSLTTraceListLocationWithURL currentItem,
              int outputLine, int outputLinepos) {
            this.instruction = instruction;
            this.currentItem = currentItem;
            this.outputLine = outputLine;
            this.outputLinepos = outputLinepos;
        }

        boolean notAfter(int line, int linepos) {
            return outputLine < line || (outputLine == line && outputLinepos <= linepos);
        }
    }

    private final ArrayList<Entry> entries = new ArrayList<>();

    public TarnwickXSLTTraceList() {}

    public synchronized void insertAtEnd(int instructionLine, int instructionLinepos, String instructionURL,
                                         int currentItemLine, int currentItemLinepos, String currentItemURL,
                                         int outputLine, int outputLinepos) {
        entries.add(new Entry(new TarnwickXSLTTraceListLocationWithURL(instructionLine, instructionLinepos,
                                                                       instructionURL),
                              new TarnwickXSLTTraceListLocationWithURL(currentItemLine, currentItemLinepos,
                                                                       currentItemURL),
                              outputLine, outputLinepos));
    }

    public synchronized int size() { return entries.size(); }

    // Null when no entry lies at or before the position.
    public synchronized TarnwickXSLTTraceListLocationWithURL find(int outputLine, int outputLinepos) {
        int low = 0;
        int high = entries.size();
        while (low < high) {
            int middle = (low + high) >>> 1;
            if (entries.get(middle).notAfter(outputLine, outputLinepos))
                low = middle + 1;
            else
                high = middle;
        }
        return low == 0 ? null : entries.get(low - 1).instruction;
    }
}
