// The native methods of the Java activity: how advert results come back to the bridge. Each
// creates the bridge if needed, records a load state where there is one and tells the listener at
// once, on the calling thread (the Java side calls them on the main thread). The second JNI
// parameter is ignored, so the Java side may declare them static or not. A desktop stand-in for
// the Java side calls them the same way, with no env.
#pragma once

#include <jni.h>

#include "ads/activity_jni_names.h"

extern "C" {
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniFinishInitializeCallback)(JNIEnv*, jobject,
                                                                    jboolean success);
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniRewardedLoadCallback)(JNIEnv*, jobject, jboolean loaded);
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniInterstitialLoadCallback)(JNIEnv*, jobject,
                                                                    jboolean loaded);
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniInterstitialFullScreenCallback)(JNIEnv*, jobject,
                                                                          jboolean shown);
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniInterstitialDismissCallback)(JNIEnv*, jobject);
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniRewardedVideoFullScreenCallback)(JNIEnv*, jobject,
                                                                           jboolean shown);
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniRewardedDismissCallback)(JNIEnv*, jobject);
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniUserDidEarnRewardCallback)(JNIEnv*, jobject, jint amount);
}
