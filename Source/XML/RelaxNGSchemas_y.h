#pragma once
// The namespace table of RELAX NG XML-syntax schemas.

#include "XML/XMLSchemas_y.h"

class IyRelaxNGSchemas : public virtual IyNamespaceSchemaTable {};

class CyRelaxNGSchemas : public CyNamespaceSchemaTable<IyRelaxNGSchemas> {};
