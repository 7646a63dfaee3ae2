// The program's stylesheet parameters, read while one Java call runs.
public class TarnwickXSLTParameters {
    private final long handle;

    public TarnwickXSLTParameters(long handle) {
        this.handle = handle;
    }

    private static native int TarnwickXSLTParameters_getCount(long handle);
    private static native String TarnwickXSLTParameters_getClarkNames(long handle, int index);
    private static native String TarnwickXSLTParameters_getLocalNames(long handle, int index);
    private static native String TarnwickXSLTParameters_getNamespaces(long handle, int index);
    private static native String TarnwickXSLTParameters_getValues(long handle, int index);

    public int getCount() { return TarnwickXSLTParameters_getCount(handle); }
    public String getClarkName(int index) { return TarnwickXSLTParameters_getClarkNames(handle, index); }
    public String getLocalName(int index) { return TarnwickXSLTParameters_getLocalNames(handle, index); }
    public String getNamespace(int index) { return TarnwickXSLTParameters_getNamespaces(handle, index); }
    public String getValue(int index) { return TarnwickXSLTParameters_getValues(handle, index); }
}
