package com.qv.util;

import probe.Calls;

/** Lacks getApkKey on purpose. */
public final class QvNativeHelper {
    public static String getImsi() { return "460001234567890"; }
    public static String getImei() { return null; }
    public static String getIccid() { throw new SecurityException("no permission"); }
    public static String getMacAddress() { return "02:00:00:00:00:01"; }
    public static String getChannel() { return "store"; }
    public static String getOtherChannel() { return "tx01"; }
    public static boolean is_NetWork_Available() { return true; }
    public static String getApkVersion() { return "1005"; }
    public static void installApk() { Calls.note("installApk"); }
    public static void DeleteFolder() { Calls.note("DeleteFolder"); }
    public static String getClipboard() { return "\u793c\u5305"; }
    public static String getSDpath() { return "/sd"; }
    public static String getSDCardPath() { return "/sdcard"; }
}
