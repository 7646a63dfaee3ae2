/*
 * Instantiates the namespace table once for each of the three schema interfaces.
 */
#include "XML/XMLSchemas_y.h"

#include "XML/RelaxNCSchemas_y.h"
#include "XML/RelaxNGSchemas_y.h"

template class CyNamespaceSchemaTable<IyXMLSchemas>;
template class CyNamespaceSchemaTable<IyRelaxNCSchemas>;
template class CyNamespaceSchemaTable<IyRelaxNGSchemas>;
