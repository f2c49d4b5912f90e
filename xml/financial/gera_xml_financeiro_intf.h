#pragma once
// What the generate-and-send view asks of a financial writer, whichever layout it
// writes. Writers are shared objects: the last holder of the pointer frees the writer.
#include "framework/data/kv_windows_alert_list.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class IGeraXmlFinanceiro {
public:
    virtual ~IGeraXmlFinanceiro() = default;
    // Builds the document; false when the build stopped on an alert (in the list).
    virtual bool GerarXML() = 0;
    // Full path of the file of the last build.
    virtual QString ObterNomeArquivoGerado() const = 0;
    virtual const TKVAlertList &GetAlertList() const = 0;
    // The text to send.
    virtual QString GetConteudoStr() const = 0;
    // Each piece of the document's bytes (those a file of it holds) as the next build
    // writes it, for a check that follows the writing; a writer that builds its text
    // whole gives none.
    virtual void AoEscrever(std::function<void(const QByteArray &pedaco)>) {}
};

using IGeraXmlFinanceiroPtr = std::shared_ptr<IGeraXmlFinanceiro>;
