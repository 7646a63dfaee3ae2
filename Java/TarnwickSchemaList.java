// A list of the program's schemas (namespace and URL by index), read while
// one Java call runs.
public interface TarnwickSchemaList {
    int getCount();
    String getNamespace(int index);
    String getURL(int index);
}
