import java.util.ArrayList;

// A stand-in of the bridge's trace list for builds whose bridge has none yet
// (the tests define it only then): find gives the instruction of the last
// entry written at or before an output position.
public class TarnwickXSLTTraceList {
    private final ArrayList<Object[]> entries = new ArrayList<>();

    public TarnwickXSLTTraceList() {}

    public void insertAtEnd(int instructionLine, int instructionLinepos, String instructionURL, int currentItemLine,
                            int currentItemLinepos, String currentItemURL, int outputLine, int outputLinepos) {
        entries.add(new Object[] {new TarnwickXSLTTraceListLocationWithURL(instructionLine, instructionLinepos,
                                                                           instructionURL),
                                  outputLine, outputLinepos});
    }

    public int size() { return entries.size(); }

    public TarnwickXSLTTraceListLocationWithURL find(int outputLine, int outputLinepos) {
        TarnwickXSLTTraceListLocationWithURL found = null;
        for (Object[] e : entries) {
            int line = (Integer) e[1];
            if (line < outputLine || (line == outputLine && (Integer) e[2] <= outputLinepos))
                found = (TarnwickXSLTTraceListLocationWithURL) e[0];
        }
        return found;
    }
}
