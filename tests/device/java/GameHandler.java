package com.vxtb.handler;

public final class GameHandler {
    private static native void onNotify();

    /** Reports a broken network from a thread of the Java side's own. */
    public static void breakNetwork() throws InterruptedException {
        Thread thread = new Thread(GameHandler::onNotify);
        thread.start();
        thread.join();
    }
}
