// Boost.Asio and Boost.Beast compiled once here instead of in every source
// that includes them.
#include <utility>  // Boost 1.74 uses std::exchange without including it

#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>
