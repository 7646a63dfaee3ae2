// A book of the catalogue
public final class Book {
    private final String title = "Markup & More";
    /* Pages in print */
    public int pages() { return 312; }
}
