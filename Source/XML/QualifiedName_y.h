#pragma once
// Qualified names as written in a document: prefix, ":", local name.

#include "Collections/Quintle_y.h"

QString MakeQualifiedName(const QString &Prefix, const QString &LocalName);
// Strict split: more than one colon raises QuintleException
// "Illegal qualified name "%s".".
void SplitQualifiedName(const QString &QName, QString &Prefix, QString &LocalName);
// Lenient split: anything but exactly one colon gives the whole name as local name.
void SplitQualifiedNameLoose(const QString &QName, QString &Prefix, QString &LocalName);
QString GetQualifiedNamePrefix(const QString &QName);
QString GetQualifiedNameLocalName(const QString &QName);
