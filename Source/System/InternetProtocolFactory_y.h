#pragma once
// The class object of the program's URL protocol handler, published in the
// program's class registry under its class identifier and name.

#include "System/ComRedirector_y.h"

// {E080A737-ACD1-4BFB-BC7A-46E6E31CE866}
extern const QUuid CLSID_InternetProtocol;
extern const QString InternetProtocolClassName; // "InternetProtocol"

// The registration point: the URL protocol unit hands over how to make one
// instance; the first publication counts, later ones change nothing.
void PublishInternetProtocolClass(const TyCreateObject &Create);

// Start-up asks for the class object once; its absence ends the process with
// the crash report.
void RequireInternetProtocolClassObject();
