#pragma once
// The captions and messages of the installer (setzling) and the workstation set-up
// (kopplung). UTF-8 literals here; the logic takes them through cp1252().
namespace bilvano::setup_texts {

inline constexpr const char* kBaseName = "BILVANO";
inline constexpr const char* kGroupName = "ZAV - Büro - Anwendungen";
inline constexpr const char* kProgramItemTitle = "ZAV-Vizirov für Windows";
inline constexpr const char* kHelpItemTitle = "ZAV-Vizirov Hilfe";

// The title screens.
inline constexpr const char* kTitle = "ZAV - Vizirov für Windows";
inline constexpr const char* kInstallerSubtitle = "Version 2.x";
inline constexpr const char* kWorkstationSubtitle = "Netzwerkinstallierung";

// The installer's dialog.
inline constexpr const char* kInstallerCaption = "ZAV-Vizirov Installierung";
inline constexpr const char* kInstallButton = "&Installieren";
inline constexpr const char* kCancelButton = "&Abbruch";
inline constexpr const char* kFileLabel = "File:";
inline constexpr const char* kTargetLabel = "Installiert nach: ";
inline constexpr const char* kAllCopied = "alle Dateien kopiert!";

// The workstation set-up's dialog.
inline constexpr const char* kWorkstationCaption = "Netzwerkinstallierung";
inline constexpr const char* kSetUpButton = "&Einrichten";

// The one button of both programs' message boxes.
inline constexpr const char* kContinueButton = "&Weiter";
// "|" starts a new line.
inline constexpr const char* kFailureMessage =
    " ACHTUNG: Während des installierens|ist ein Fehler Aufgetreten!! Platte voll??| |"
    "Installation bitte wiederholen!";
inline constexpr const char* kSuccessMessage = "Die Installierung wurde erfolgreich|abgeschlossen!|";

} // namespace bilvano::setup_texts
