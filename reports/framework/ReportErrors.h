// Exceptions of the report framework; the caller shows their message.
#pragma once

#include "library/KvError.h"

class EReportError : public EKvError {
    using EKvError::EKvError;
};
class EReportDumpFileError : public EReportError {
    using EReportError::EReportError;
};
class EReportFormatError : public EReportError {
    using EReportError::EReportError;
};
class EReportSectionNumberingError : public EReportError {
    using EReportError::EReportError;
};
class EDumpFileError : public EReportError {
    using EReportError::EReportError;
};
