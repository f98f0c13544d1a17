package com.qv.chsdk.ccuser;

import probe.Calls;

/** Also plays the channel's own class, which its resource strings name. */
public final class QVPayUserHelper {
    public static String getChannel() { return "store-sdk"; }
    public static void restartApp() { Calls.note("restartApp"); }

    public static String getResourceString(String key) {
        switch (key) {
            case "kd_appid": return "7";
            case "login_3rdaccount_class_name":
            case "soundswitch_3rdsdk_class_name": return "com/qv/chsdk/ccuser/QVPayUserHelper";
            case "login_3rdaccount_method_name": return "login";
            case "soundswitch_3rdsdk_method_name": return "soundStatus";
            default: return null;
        }
    }

    public static void login() { Calls.note("login"); }
    public static void login(int kind) { Calls.note("login", kind); }
    public static int soundStatus() { return 3; }
}
