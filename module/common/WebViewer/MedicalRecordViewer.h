#pragma once

class QUrl;

// Shows a patient's medical-record page in the web page viewer, captioned
// "电子病历", as a modal window. False when url is not an address the viewer
// opens (the caller says which setting is wrong); when the browser engine
// cannot start here, the user is told so and the answer is true.
bool ShowMedicalRecord(const QUrl& url);
