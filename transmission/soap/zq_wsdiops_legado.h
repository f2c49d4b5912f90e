#pragma once
// What the two legacy services (registration, financial before 2016) share:
// the filing's document element is the body itself, the reply a typed receipt.
#include "transmission/soap/zq_wsdiops_soap.h"

namespace ZQWSDIOPSLegado {

// The envelope carrying the filing's document element, which must be
// <elemento> of the schema namespace.
QByteArray Requisicao(const QString &xml, const QString &elemento);
// The receipt <elemento> of the legacy service namespace. Raises EKVError on a
// fault, a reply without the receipt or without its transaction number.
TZQWSDIOPSRecibo LerRecibo(const QByteArray &reply, const QString &elemento);

} // namespace ZQWSDIOPSLegado
