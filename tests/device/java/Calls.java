package probe;

/** Notes the calls that reach the Java side, and loads the library as an application would. */
public final class Calls {
    private static final StringBuilder noted = new StringBuilder();

    public static void load(String library) { System.load(library); }

    public static void note(String method, Object... arguments) {
        noted.append(method).append(java.util.Arrays.toString(arguments)).append(' ');
    }

    public static String take() {
        String calls = noted.toString().trim();
        noted.setLength(0);
        return calls;
    }
}
