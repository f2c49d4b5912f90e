#pragma once
// What the generate-and-send view asks of a financial writer, whichever layout it
// writes. Writers are shared objects: the last holder of the pointer frees the writer.
#include "framework/data/kv_windows_alert_list.h"

#include <QByteArray>
#include <QList>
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
    // The document of the last build handed over as the bytes of its file, in the
    // pieces the writer produced, each byte one ASCII character of the text to send; the
    // writer holds no document afterwards. Empty for a writer that builds its text whole
    // (GetConteudoStr gives it).
    virtual QList<QByteArray> TakeConteudo() { return {}; }
    // Each piece of the document's bytes (those a file of it holds) as the next build
    // writes it, for a check that follows the writing; a writer that builds its text
    // whole gives none.
    virtual void AoEscrever(std::function<void(const QByteArray &pedaco)>) {}
};

using IGeraXmlFinanceiroPtr = std::shared_ptr<IGeraXmlFinanceiro>;
