package com.qv.bridge.utils;

import probe.Calls;

public final class ShareBase {
    public static void showDialog(String a, String b, String c, String d) { Calls.note("dialog", a, b, c, d); }
}
