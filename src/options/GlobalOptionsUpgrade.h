// Bringing a global options document of an older version up to date in
// memory, so that one reader serves every version:
//
//   "0.01"  gains the C# section (SourceCS/Extensions with "cs"), then as "0.02"
//   "0.02"  gains Browser enableGlobalSymbolSubStringSearch="false" and
//           methodDisplayStyle="3", then as "0.03"
//   "0.03"  gains the extensions "cc" (implementation), "hh", "tlh" and "tli"
//           (header) where they are missing
//   "0.04", "0.05", "1.00", "1.01"  are read as they are
#pragma once

class XmlElement;

// False for a version this reader does not know (or no version at all).
// Throws BadXmlException when an element the upgrade changes is missing.
bool upgradeGlobalOptions(XmlElement& root);
