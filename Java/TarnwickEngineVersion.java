import java.io.IOException;
import java.io.InputStream;
import java.util.Properties;

// An engine's name with the version its jar records ("version=20220510"
// becomes "Name 2022.0510"); the name alone when the jar records none.
final class TarnwickEngineVersion {
    private TarnwickEngineVersion() {}

    static String nameWithVersion(String name, Class<?> engineClass, String versionResource) {
        String version = "";
        try (InputStream in = engineClass.getResourceAsStream(versionResource)) {
            Properties p = new Properties();
            p.load(in);
            version = p.getProperty("version", "");
        } catch (IOException | NullPointerException e) {
            // No version resource: the name stands alone.
        }
        if (version.matches("\\d{8}"))
            version = version.substring(0, 4) + "." + version.substring(4);
        return version.isEmpty() ? name : name + " " + version;
    }
}
