// A list of names (the element or attribute names of a tree), fixed when made.
public class TarnwickXOMList {
    private final String[] names;

    public TarnwickXOMList(String[] names) {
        this.names = names;
    }

    public int getLength() { return names.length; }

    public String name(int index) { return names[index]; }
}
