#pragma once
// The one window the monthly sending window opens besides its own steps: the proxy
// dialog, shown modally, its modal result returned.
class IXmlMensalEnviaController {
public:
    virtual ~IXmlMensalEnviaController() = default;
    virtual int MostrarProxyView() = 0;
};

class TXmlMensalEnviaController : public IXmlMensalEnviaController {
public:
    int MostrarProxyView() override;
};
