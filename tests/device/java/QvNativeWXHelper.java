package com.qv.bridge.wxin;

import probe.Calls;

public final class QvNativeWXHelper {
    public static void shareToWXText(String a, String b) { Calls.note("text", a, b); }
    public static void shareToWX(String a, String b) { Calls.note("multi", a, b); }
    public static void shareToWXUrl(String a, String b, String c) { Calls.note("url", a, b, c); }
    public static void shareToWXImage(String a, String b, String c) { Calls.note("image", a, b, c); }
    public static void shareToSrceenShot(String a, String b, String c) { Calls.note("shot", a, b, c); }
    public static String getShareResult(int flag) { return "flag " + flag; }
    public static String getWxinapiKey() { return "key"; }
}
