#pragma once
// Skin windows for assistive technology: the accessible interface of a SkinHost has one child
// per element of its skins (role, name, states, press action, and for spin boxes and sliders
// the value) followed by its native controls; Qt publishes them like any widget's.

#include <QAccessibleWidget>

namespace korvane {

class SkinHost;
class SkinImageWidget;
class TSkin;
struct TSkinButton;

// Registers the interface factory of skin windows; called by every SkinHost, installed once.
void InstallSkinAccessibility();

// The interface of one element, created on first demand and kept until its skin goes.
QAccessibleInterface* ElementInterface(SkinHost& host, SkinImageWidget& image,
                                       const TSkinButton& element);

// Tells assistive technology which element has the focus now.
void AnnounceFocus(SkinHost& host);
// Tells assistive technology what changed on the elements of the skin it has seen.
void AnnounceChanges(SkinHost& host, const TSkin& skin);
// Drops the interfaces of the skin's elements.
void ForgetElements(SkinHost& host, const TSkin& skin);

}  // namespace korvane
