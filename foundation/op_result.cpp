/*
 * Maps a result code to a fixed English text through one switch; the texts are string literals, so
 * a caller never frees them.
 */
#include "foundation/op_result.h"

const char* OpResultMessage(int code) {
  switch (code) {
    case kOpSuccess:
      return "";
    case kOpOutOfMemory:
      return "Out of memory!";
    case kOpReadError:
      return "File Read Error!";
    case kOpWriteError:
      return "File Write Error!";
    case kOpPoolFull:
      return "Audio Pool Full!";
    case kOpOpenError:
      return "Open/Create File Error";
    case kOpNoSelection:
      return "No Selection / No Data Specified";
    case kOpLowMemory:
      return "Low Memory";
    // The \r characters are line breaks inside the message; two of them leave a blank line.
    case kOpInvalidFormat:
      return "Invalid File format!\r\rRequired format 44.1Kb/s 8/16bit mono/stereo.";
    case kOpAborted:
      return "Operation Aborted!";
    case kOpClipLimit:
      return "Project has reached it's number of clips";
    case kOpIncompatibleVersion:
      return "Incompatible File Version";
    case kOpXmlParseError:
      return "XML Parse Error";
    case kOpRecordingBusy:
      return "Stop the recording first!";
    case kOpPoolFolderMissing:
      return "The Audio Pool folder of this project cannot be found.\r\rChoose a folder with \"Project "
             "Folder...\" before recording.";
    // The parameter is a plain int, so numbers without an enumerator, such as 11, arrive here too.
    default:
      return "ERROR: Unknown Error";
  }
}
