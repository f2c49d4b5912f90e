#pragma once
// The Java route: one filing sent by the regulator's Java client inside this
// process, over JNI. One virtual machine per process, created by the first
// send with both clients on its class path and kept until the program ends;
// every send runs on the thread that created it.
#include "transmission/java/zq_jvm_registry.h"
#include "transmission/request/zq_envia_diops_types.h"

#include <QByteArray>
#include <QString>

enum TVersaoClienteJAVA { vcjAtual, vcjAnterior, vcjCadastral2017 };

class TZQEnviaDIOPSJava {
public:
    TZQEnviaDIOPSJava() = default;

    const TZQJVMRegistry &JVM() const { return m_jvm; }
    bool ManterArquivoXML = false;

    // The route can be offered: a runtime of version 1.8 or later and the
    // regulator's client installed with matching digests. Never raises.
    bool Disponivel(QString *motivo = nullptr) const;

    // Sends the request's ArquivoXML. Raises EKVError for what fails before the
    // virtual machine is ready (client files, entry class, runtime, creation);
    // every later failure comes back in the response with Enviado false. The
    // XML file is deleted afterwards unless ManterArquivoXML.
    TZQEnviaDIOPSResponse EnviarDIOPS(TZQEnviaDIOPSRequest &request);

    // The older client for registration filings and quarters before "201601".
    static TVersaoClienteJAVA VersaoCliente(const TZQEnviaDIOPSRequest &request);

    // Folder (only the user may write it) where the entry class JNIMain.class is kept.
    static QString PastaClasses();
    // The compiled entry class the program carries.
    static QByteArray ClasseJNIMain();

private:
    TZQJVMRegistry m_jvm;
};
