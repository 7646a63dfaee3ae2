// Every class the program looks up after start-up goes through one object of
// this class, so that threads attached from native code find the program's
// classes whatever class loader the runtime gives them.
public class TarnwickClassLoader extends ClassLoader {
    public TarnwickClassLoader() {
        super(ClassLoader.getSystemClassLoader());
    }
}
