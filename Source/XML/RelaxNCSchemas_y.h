#pragma once
// The namespace table of RELAX NG compact-syntax schemas.

#include "XML/XMLSchemas_y.h"

class IyRelaxNCSchemas : public virtual IyNamespaceSchemaTable {};

class CyRelaxNCSchemas : public CyNamespaceSchemaTable<IyRelaxNCSchemas> {};
