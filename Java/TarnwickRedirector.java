import org.w3c.dom.ls.LSInput;

// Opens a URL the way the program does (editor buffers, cache, every file
// system). The base names the resource that refers to the URL, against which
// the program checks the fetch; an empty base is a URL the program itself
// named or has already checked.
public class TarnwickRedirector {
    public TarnwickRedirector() {}

    private static native LSInput TarnwickRedirector_open(String baseURL, String url);

    public LSInput open(String baseURL, String url) {
        return TarnwickRedirector_open(baseURL, url);
    }

    static TarnwickLSInput openChecked(String baseURL, String url) {
        return (TarnwickLSInput) TarnwickRedirector_open(baseURL, url);
    }
}
