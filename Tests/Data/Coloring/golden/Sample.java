public class Sample {
    int f(final int a) {
        if (a > 0) { return null; } // end
        String s = "it\"s";
        /* block
           comment */
    }
}
