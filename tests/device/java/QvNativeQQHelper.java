package com.qv.bridge.qq;

import probe.Calls;

public final class QvNativeQQHelper {
    public static void shareToQQ(String a, String b, String c, String d) { Calls.note("qq", a, b, c, d); }
    public static void shareToQZone(String a, String b, String c, String d) { Calls.note("zone", a, b, c, d); }
}
